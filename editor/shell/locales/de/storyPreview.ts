import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Geschichte stoppen',
  rewindStory: 'Geschichte zurückspulen',
  replayPage: 'Seite wiederholen',
  jumpToEnd: 'Zum Ende springen',
  awaitingClick: 'Wartet auf Klick',
};

export default storyPreview;
