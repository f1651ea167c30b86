import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  play: 'Seinn',
  pause: 'Sos',
};

export default audioEditor;
