import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Stop an scéal',
  rewindStory: 'Atochraisigh an scéal',
  replayPage: 'Athsheinn an leathanach',
  jumpToEnd: 'Léim go dtí an deireadh',
  awaitingClick: 'Ag fanacht le cliceáil',
};

export default storyPreview;
