import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} 项 | {n} 项',
};

export default fileBrowser;
