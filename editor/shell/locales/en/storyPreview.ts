import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Stop Story',
  rewindStory: 'Rewind Story',
  replayPage: 'Replay Page',
  jumpToEnd: 'Jump to End',
  awaitingClick: 'Awaiting Click',
};

export default storyPreview;
