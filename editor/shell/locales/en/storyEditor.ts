import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} broken link | {n} broken links',
};

export default storyEditor;
