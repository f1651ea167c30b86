import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Çıktı',
  buildMode: 'Derleme Modu',
  prod: 'Üretim',
  dev: 'Geliştirme',
  devHint: 'Geliştirme modu küçültmeyi ve varlık işlemeyi atlar',
  minifyOutput: 'Çıktıyı Küçült',
  build: 'Derle',
  buildSettings: 'Derleme Ayarları',
  openSettings: 'Ayarları Aç',
  buildTarget: 'Derleme Hedefi',
  buildProject: 'Projeyi Derle',
  building: 'Derleniyor…',
  downloadZip: 'ZIP İndir',
  done: 'Bitti',
  buildLog: 'Derleme Günlüğü',
  noLogEntries: 'Henüz günlük kaydı yok.',
  copyLog: 'Günlüğü kopyala',
  noProjectOpen: 'Açık proje yok.',
  buildFailed: 'Derleme başarısız.',
};

export default buildManager;
