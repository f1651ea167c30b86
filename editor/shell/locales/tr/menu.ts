import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Dosya Tarayıcısı',
  animationWindow: 'Animasyon Penceresi',
  stylesManager: 'Stil Yöneticisi',
  fontManager: 'Yazı Tipi Yöneticisi',
  variablesManager: 'Değişken Yöneticisi',
  import: 'İçe Aktar',
  korvelPack: 'Korvel Paketi',
  twineFile: 'Twine Dosyası',
  renpyScript: 'RenPy Betiği',
  export: 'Dışa Aktar',
  exportProject: 'Projeyi Dışa Aktar',
  projectSettings: 'Proje Ayarları',
  preferences: 'Tercihler',
  build: 'Derle',
  closeProject: 'Projeyi Kapat',
};

export default menu;
