import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} Element | {n} Elemente',
};

export default fileBrowser;
