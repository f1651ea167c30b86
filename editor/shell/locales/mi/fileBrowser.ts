import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} tūemi | {n} tūemi',
};

export default fileBrowser;
