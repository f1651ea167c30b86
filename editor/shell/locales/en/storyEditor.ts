import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} broken link | {n} broken links',
  chapter: 'Chapter',
  saveShortcut: 'Save (Ctrl+S)',
  playChapter: 'Play chapter',
  addNode: 'Add node',
  resetView: 'Reset view',
  zoomIn: 'Zoom in',
  zoomOut: 'Zoom out',
  resetZoom: 'Reset zoom',
};

export default storyEditor;
