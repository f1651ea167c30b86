import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Yüklü',
  tabDownload: 'Yazı Tipi İndir',
  previewLabel: 'Önizleme',
  noFonts: 'Yüklü yazı tipi yok',
  noFontsHint: 'Yazı Tipi İndir sekmesinden indirin ya da yazı tipi dosyalarını şuraya kopyalayın:',
  searchPlaceholder: 'Yazı tiplerinde ara…',
  filterAll: 'Tümü',
  filterSansSerif: 'Sans Serif',
  filterSerif: 'Serif',
  filterDisplay: 'Başlık',
  filterHandwriting: 'El Yazısı',
  filterMonospace: 'Eş Aralıklı',
  downloading: 'İndiriliyor…',
  installedTag: '✓ Yüklü',
  download: 'İndir',
  noFontsMatch: '"{query}" ile eşleşen yazı tipi yok',
  category: 'Kategori',
};

export default fontsManager;
