import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'I rahua te uta i te momotuhi',
  previewPlaceholder: 'Patohia he kuputuhi tauira…',
  characterSet: 'Huinga Pūāhua',
  waterfall: 'Rere Rahi',
  decrease: 'Whakaiti i te rahi (-)',
  increase: 'Whakanui i te rahi (+)',
  bold: 'Taimaro (B)',
  italic: 'Tītaha (I)',
  sampleLabel: 'Kuputuhi tauira',
};

export default fontViewer;
