import type { UiMessages } from '../uiMessages';

const common: UiMessages = {
  create: 'Waihanga',
  cancel: 'Whakakore',
  delete: 'Muku',
  rename: 'Whakaingoa anō',
  save: 'Tiaki',
  open: 'Whakatuwhera',
  close: 'Kati',
  confirm: 'Whakaū',
  upload: 'Tukuake',
  export: 'Kaweake',
  import: 'Kawemai',
  loading: 'E uta ana…',
  saving: 'E tiaki ana…',
  add: 'Tāpiri',
  edit: 'Whakatika',
  none: 'Kore',
  back: 'Hoki',
  forward: 'Whakamua',
  menu: 'Tahua',
  search: 'Rapu…',
  error: 'Hapa',
};

export default common;
