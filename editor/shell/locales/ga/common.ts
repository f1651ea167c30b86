import type { UiMessages } from '../uiMessages';

const common: UiMessages = {
  create: 'Cruthaigh',
  cancel: 'Cealaigh',
  delete: 'Scrios',
  rename: 'Athainmnigh',
  save: 'Sábháil',
  open: 'Oscail',
  close: 'Dún',
  confirm: 'Deimhnigh',
  upload: 'Uaslódáil',
  export: 'Easpórtáil',
  import: 'Iompórtáil',
  reset: 'Athshocraigh',
  off: 'As',
  loading: 'Á lódáil…',
  saving: 'Á shábháil…',
  saveFailed: 'Theip ar an sábháil',
  add: 'Cuir leis',
  edit: 'Cuir in eagar',
  none: 'Dada',
  back: 'Siar',
  forward: 'Ar aghaidh',
  menu: 'Roghchlár',
  search: 'Cuardaigh…',
  fieldRequired: 'Tá an réimse seo riachtanach',
  nameRequired: 'Ní féidir an t-ainm a fhágáil folamh',
  error: 'Earráid',
  optional: 'Roghnach',
};

export default common;
