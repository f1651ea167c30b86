import type { UiMessages } from '../uiMessages';

const fileBrowser: UiMessages = {
  itemCount: '{n} élément | {n} éléments',
};

export default fileBrowser;
