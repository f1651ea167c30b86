import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Detener la historia',
  rewindStory: 'Rebobinar la historia',
  replayPage: 'Repetir la página',
  jumpToEnd: 'Saltar al final',
  awaitingClick: 'Esperando un clic',
};

export default storyPreview;
