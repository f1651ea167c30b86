import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Whakamutu i te Kōrero',
  rewindStory: 'Whakahoki i te Kōrero',
  replayPage: 'Pūrei anō i te Whārangi',
  jumpToEnd: 'Peke ki te Mutunga',
  awaitingClick: 'E tatari ana ki te pāwhiri',
};

export default storyPreview;
