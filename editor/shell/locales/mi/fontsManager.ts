import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Kua Tāutahia',
  tabDownload: 'Tikiake Momotuhi',
  previewLabel: 'Arokite',
  noFonts: 'Kāore he momotuhi kua tāutahia',
  noFontsHint: 'Tikiake mai i te ripa Tikiake Momotuhi, tārua rānei i ngā kōnae momotuhi ki roto i',
  searchPlaceholder: 'Rapu momotuhi…',
  filterAll: 'Katoa',
  filterSansSerif: 'Sans Serif',
  filterSerif: 'Serif',
  filterDisplay: 'Whakapaipai',
  filterHandwriting: 'Tuhi-ā-ringa',
  filterMonospace: 'Mokowā Ōrite',
  downloading: 'E tikiake ana…',
  installedTag: '✓ Kua Tāutahia',
  download: 'Tikiake',
  noFontsMatch: 'Kāore he momotuhi e ōrite ana ki "{query}"',
  category: 'Kāwai',
};

export default fontsManager;
