import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  colorPicker: {
    colorLabel: 'Dath',
  },
};

export default widgets;
