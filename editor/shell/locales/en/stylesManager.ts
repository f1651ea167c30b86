import type { UiMessages } from '../uiMessages';

const stylesManager: UiMessages = {
  styleCount: '{n} style | {n} styles',
  groups: 'Groups',
  groupSelectorPlaceholder: 'Choose a group…',
  addGroup: 'Add Group',
  groupHint: 'Groups gather related styles so they are easier to find.',
};

export default stylesManager;
