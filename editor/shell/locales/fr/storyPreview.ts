import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Arrêter l’histoire',
  rewindStory: 'Rembobiner l’histoire',
  replayPage: 'Rejouer la page',
  jumpToEnd: 'Aller à la fin',
  awaitingClick: 'En attente d’un clic',
};

export default storyPreview;
