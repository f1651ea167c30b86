import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Installed',
  tabDownload: 'Download Fonts',
  previewLabel: 'Preview',
  noFonts: 'No fonts installed',
  noFontsHint: 'Download from the Download Fonts tab, or copy font files into',
  searchPlaceholder: 'Search fonts…',
  filterAll: 'All',
  filterSansSerif: 'Sans Serif',
  filterSerif: 'Serif',
  filterDisplay: 'Display',
  filterHandwriting: 'Handwriting',
  filterMonospace: 'Monospace',
  downloading: 'Downloading…',
  installedTag: '✓ Installed',
  download: 'Download',
  noFontsMatch: 'No fonts match "{query}"',
  category: 'Category',
};

export default fontsManager;
