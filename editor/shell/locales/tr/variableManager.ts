import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} değişken | {n} değişken',
  addVariable: 'Değişken Ekle',
  editVariable: 'Değişkeni Düzenle',
  deleteVariable: 'Değişkeni Sil',
  deleteConfirmTitle: 'Değişkeni Sil',
  noVariables: 'Henüz Değişken Yok',
  noVariablesHint: 'Başlamak için ilk değişkeninizi ekleyin',
  variableName: 'Değişken Adı *',
  variableNamePlaceholder: 'ör. playerName',
  variableNameHint: 'Değişken adlarında camelCase kullanın',
  type: 'Tür *',
  value: 'Değer *',
  textPlaceholder: 'Metin girin',
  numberPlaceholder: 'Bir sayı girin',
  boolTrue: 'Doğru',
  boolFalse: 'Yanlış',
  listItemPlaceholder: 'Öge',
  addItem: '+ Öge Ekle',
  jsonPlaceholder: "{'{'} \"anahtar\": \"değer\" {'}'}",
  jsonHint: 'Bir JSON nesnesi girin',
  saveChanges: 'Değişiklikleri Kaydet',
  actions: 'Eylemler',
  notSavedTitle: 'Değişken Kaydedilmedi',
};

export default variableManager;
