import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} elemento | {n} elementos',
};

export default fileBrowser;
