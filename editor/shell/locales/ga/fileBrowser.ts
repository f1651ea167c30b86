import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} mhír | {n} mír',
};

export default fileBrowser;
