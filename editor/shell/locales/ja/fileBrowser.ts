import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} 項目 | {n} 項目',
};

export default fileBrowser;
