import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} taurangi | {n} taurangi',
  addVariable: 'Tāpiri Taurangi',
  editVariable: 'Whakatika Taurangi',
  deleteVariable: 'Muku Taurangi',
  deleteConfirmTitle: 'Muku Taurangi',
  noVariables: 'Kāore Anō he Taurangi',
  noVariablesHint: 'Tāpirihia tō taurangi tuatahi kia tīmata ai',
  variableName: 'Ingoa Taurangi *',
  variableNamePlaceholder: 'hei tauira, playerName',
  variableNameHint: 'Whakamahia te camelCase mō ngā ingoa taurangi',
  type: 'Momo *',
  value: 'Uara *',
  textPlaceholder: 'Tāurua he kuputuhi',
  numberPlaceholder: 'Tāurua he tau',
  boolTrue: 'Pono',
  boolFalse: 'Hē',
  listItemPlaceholder: 'Tūemi',
  addItem: '+ Tāpiri Tūemi',
  jsonPlaceholder: "{'{'} \"kī\": \"uara\" {'}'}",
  jsonHint: 'Tāurua he ahanoa JSON',
  saveChanges: 'Tiaki i ngā Panonitanga',
  actions: 'Ngā Mahi',
  notSavedTitle: 'Kāore i Tiakina te Taurangi',
};

export default variableManager;
