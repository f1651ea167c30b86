import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} bozuk bağlantı | {n} bozuk bağlantı',
  chapter: 'Bölüm',
  saveShortcut: 'Kaydet (Ctrl+S)',
  playChapter: 'Bölümü oynat',
  addNode: 'Düğüm ekle',
  resetView: 'Görünümü sıfırla',
  zoomIn: 'Yakınlaştır',
  zoomOut: 'Uzaklaştır',
  resetZoom: 'Yakınlaştırmayı sıfırla',
  chapterNotFound: 'Bölüm bulunamadı',
  notAChapter: 'Bu dosyada bölüm yok',
  saved: 'Kaydedildi',
  renameNode: 'Düğüm adı',
  dialog: {
    unsavedChanges: 'Bölümde Kaydedilmemiş Değişiklikler Var',
    discardChanges: 'Değişiklikler atılsın mı?',
    discardAndSwitch: 'Değişiklikler atılıp bölüm değiştirilsin mi?',
    groupName: 'Grup Adı',
    nodeNote: 'Düğüm Notu',
  },
  menu: {
    edit: 'Düzenle',
    rename: 'Yeniden Adlandır',
    duplicate: 'Çoğalt',
    duplicateNodes: 'Düğümleri Çoğalt',
    addNote: 'Not Ekle',
    editNote: 'Notu Düzenle',
    removeNote: 'Notu Kaldır',
    fixBrokenLinks: 'Bozuk Bağlantıları Onar',
    testFromHere: 'Buradan Test Et',
    jumpHere: 'Buraya Atla',
    setAsStart: 'Başlangıç Düğümü Yap',
    delete: 'Sil',
    deleteNodes: 'Düğümleri Sil',
    addNode: 'Düğüm Ekle',
    editGroupName: 'Adı Düzenle',
    deleteGroup: 'Grubu Sil',
  },
};

export default storyEditor;
