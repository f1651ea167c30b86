import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} öge | {n} öge',
};

export default fileBrowser;
