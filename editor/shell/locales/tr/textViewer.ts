import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: 'Dosya yüklenemedi',
  enableEditing: 'Düzenlemeyi aç (E)',
  disableEditing: 'Düzenlemeyi kapat (E)',
  saveTitle: 'Değişiklikleri kaydet (Ctrl+S)',
  toggleWordWrap: 'Sözcük kaydırmayı aç/kapat (W)',
  toggleLineNumbers: 'Satır numaralarını aç/kapat (L)',
  editorFont: 'Düzenleyici yazı tipi',
  defaultFont: 'Varsayılan yazı tipi',
  readOnly: 'Salt okunur',
  editing: 'Düzenleniyor',
  unsavedChanges: 'Kaydedilmemiş değişiklikler',
  discardChanges: 'Bu dosyada kaydedilmemiş değişiklikler var. Kapatılıp değişiklikler atılsın mı?',
  saveFailed: 'Dosya kaydedilemedi.',
  lines: '{n} satır | {n} satır',
  unsavedMark: 'Kaydedilmemiş değişiklikler',
  cannotEdit: 'Bu dosya UTF-8 metin değil; salt okunur gösterilir ve burada kaydedilemez.',
  cannotEditNul: 'Bu dosya NUL baytları içeriyor; salt okunur gösterilir ve burada kaydedilemez.',
  position: 'Sa {line}, Sü {column}',
  selected: '{n} seçili',
};

export default textViewer;
