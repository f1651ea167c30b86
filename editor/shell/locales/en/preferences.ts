import { LANGUAGE_NAMES, type UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  language: {
    localisation: 'Localisation',
    language: 'Language',
    names: { ...LANGUAGE_NAMES },
  },
};

export default preferences;
