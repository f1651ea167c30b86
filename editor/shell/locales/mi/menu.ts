import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  import: 'Kawemai',
  export: 'Kaweake',
  closeProject: 'Kati te kaupapa',
};

export default menu;
