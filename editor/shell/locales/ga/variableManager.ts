import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  boolTrue: 'Fíor',
  boolFalse: 'Bréagach',
};

export default variableManager;
