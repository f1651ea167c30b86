import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Tercihler',
  tabs: { editor: 'Düzenleyici', theme: 'Tema', language: 'Dil', about: 'Hakkında' },
  editor: { behaviour: 'Düzenleyici Davranışı' },
  chapterEditor: { title: 'Bölüm Düzenleyicisi', showZoom: 'Yakınlaştırma Denetimlerini Göster', showMinimap: 'Mini Haritayı Göster' },
  fileManager: { title: 'Dosya Yöneticisi', showRootButton: 'Kök Düğmesini Göster' },
  gamePreview: {
    title: 'Oyun Önizlemesi',
    windowMode: 'Pencere Modu',
    popup: 'Ayrı Pencere',
    embedded: 'Gömülü',
    itchLockedHint: 'itch.io sayfasında önizleme her zaman gömülü oynatılır.',
  },
  theme: {
    colourScheme: 'Renk Şeması',
    theme: 'Tema',
    dark: 'Koyu',
    light: 'Açık',
    focusMode: 'Odak Modu',
    focusBackground: 'Arka Plan',
    focusTextColour: 'Metin Rengi',
    focusFont: 'Yazı Tipi',
    focusFontDefault: 'Varsayılan',
    focusFontSystemFonts: 'Sistem Yazı Tipleri',
    focusFontInstalled: 'Yüklü',
    focusFontSize: 'Yazı Boyutu',
    focusLineHeight: 'Satır Yüksekliği',
    preview: 'Önizleme',
    sample: 'Liman boyunca fenerler birer birer yandı. Mara onları pencereden sayıyordu; mektup hâlâ açılmamış hâlde kucağındaydı ve geminin gelgiti mi yoksa kendisini mi bekleyeceğini merak ediyordu.',
  },
  language: { localisation: 'Yerelleştirme', language: 'Dil' },
  about: {
    application: 'Uygulama',
    tagline: 'Görsel roman ve etkileşimli hikâye düzenleyicisi',
    version: 'v{v}',
    buildDate: 'derleme tarihi: {date}',
    credits: 'Emeği Geçenler',
    storageUsed: 'Kullanılan Depolama',
    calculating: 'Hesaplanıyor…',
    unknown: 'Bilinmiyor',
    links: { website: 'Web sitesi', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'Tasarım ve geliştirme',
      codeEditor: 'Kod düzenleyici',
      waveform: 'Ses dalga biçimleri',
      framework: 'Arayüz çatısı',
    },
  },
};

export default preferences;
