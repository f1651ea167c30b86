import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Putanga',
  buildMode: 'Aratau Hanga',
  prod: 'Whakaputa',
  dev: 'Whakawhanake',
  devHint: 'Ka peke te aratau whakawhanake i te whakaiti me te tukatuka rawa',
  minifyOutput: 'Whakaiti i te Putanga',
  build: 'Hanga',
  buildSettings: 'Tautuhinga Hanga',
  openSettings: 'Huaki i ngā Tautuhinga',
  buildTarget: 'Whāinga Hanga',
  buildProject: 'Hanga i te Kaupapa',
  building: 'E hanga ana…',
  downloadZip: 'Tikiake i te ZIP',
  done: 'Kua oti',
  buildLog: 'Rangitaki Hanga',
  noLogEntries: 'Kāore anō he tāurunga rangitaki.',
  copyLog: 'Tārua i te rangitaki',
  noProjectOpen: 'Kāore he kaupapa kua huakina.',
  buildFailed: 'I rahua te hanga.',
};

export default buildManager;
