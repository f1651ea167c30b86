import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} item | {n} items',
};

export default fileBrowser;
