import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Installiert',
  tabDownload: 'Schriften herunterladen',
  previewLabel: 'Vorschau',
  noFonts: 'Keine Schriften installiert',
  noFontsHint: 'Lade Schriften im Tab „Schriften herunterladen“ herunter oder kopiere Schriftdateien nach',
  searchPlaceholder: 'Schriften suchen…',
  filterAll: 'Alle',
  filterSansSerif: 'Serifenlos',
  filterSerif: 'Serif',
  filterDisplay: 'Display',
  filterHandwriting: 'Handschrift',
  filterMonospace: 'Monospace',
  downloading: 'Wird heruntergeladen…',
  installedTag: '✓ Installiert',
  download: 'Herunterladen',
  noFontsMatch: 'Keine Schriften passen zu „{query}“',
  category: 'Kategorie',
};

export default fontsManager;
