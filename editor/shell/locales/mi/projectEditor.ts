import type { UiMessages } from '../uiMessages';

const projectEditor: UiMessages = {
  windowTitle: {
    audio: 'Oro',
    image: 'Atahanga',
    video: 'Ataata',
    text: 'Kuputuhi',
  },
  discord: 'Discord',
};

export default projectEditor;
