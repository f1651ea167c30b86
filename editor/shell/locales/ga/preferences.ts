import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Sainroghanna',
  tabs: { theme: 'Téama', language: 'Teanga', about: 'Maidir leis' },
  theme: {
    theme: 'Téama',
    dark: 'Dorcha',
    light: 'Geal',
    focusBackground: 'Cúlra',
    focusFont: 'Cló',
    focusFontSize: 'Méid an chló',
    preview: 'Réamhamharc',
  },
  language: { language: 'Teanga' },
  about: {
    application: 'Feidhmchlár',
    version: 'v{v}',
    storageUsed: 'Stóras in úsáid',
    calculating: 'Á ríomh…',
    unknown: 'Anaithnid',
    links: { website: 'Suíomh gréasáin', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
  },
};

export default preferences;
