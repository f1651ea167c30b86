import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'Failed to load font',
  previewPlaceholder: 'Type a sample text…',
  characterSet: 'Character Set',
  waterfall: 'Waterfall',
  decrease: 'Decrease size (-)',
  increase: 'Increase size (+)',
  bold: 'Bold (B)',
  italic: 'Italic (I)',
  sampleLabel: 'Sample text',
};

export default fontViewer;
