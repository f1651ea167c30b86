import type { UiMessages } from '../uiMessages';

const variableManager: UiMessages = {
  variableCount: '{n} variable | {n} variables',
};

export default variableManager;
