import type { UiMessages } from '../uiMessages';

const fileManager: UiMessages = {
  itemCount: '{n} item | {n} items',
  dialog: {
    newFileTitle: 'New {type}',
  },
  time: {
    minutesAgo: '{n}m ago',
  },
};

export default fileManager;
