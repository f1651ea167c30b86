import { LANGUAGE_NAMES, type UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Preferences',
  tabs: {
    editor: 'Editor',
    theme: 'Theme',
    language: 'Language',
    about: 'About',
  },
  editor: {
    behaviour: 'Editor Behaviour',
  },
  chapterEditor: {
    title: 'Chapter Editor',
    showZoom: 'Show Zoom Controls',
    showMinimap: 'Show MiniMap',
  },
  fileManager: {
    title: 'File Manager',
    showRootButton: 'Show Root Button',
  },
  gamePreview: {
    title: 'Game Preview',
    windowMode: 'Window Mode',
    popup: 'Popped Out',
    embedded: 'Embedded',
    itchLockedHint: 'Inside the itch.io page the preview always plays embedded.',
  },
  theme: {
    colourScheme: 'Colour Scheme',
    theme: 'Theme',
    dark: 'Dark',
    light: 'Light',
    focusMode: 'Focus Mode',
    focusBackground: 'Background',
    focusTextColour: 'Text Colour',
    focusFont: 'Font',
    focusFontDefault: 'Default',
    focusFontSystemFonts: 'System Fonts',
    focusFontInstalled: 'Installed',
    focusFontSize: 'Font Size',
    focusLineHeight: 'Line Height',
    preview: 'Preview',
    sample: 'The lamps along the harbour came on one by one. Mara counted them from the window, the letter still unopened in her lap, and wondered whether the ship would wait for the tide or for her.',
  },
  language: {
    localisation: 'Localisation',
    language: 'Language',
    names: { ...LANGUAGE_NAMES },
  },
  about: {
    application: 'Application',
    tagline: 'Visual novel & interactive story editor',
    version: 'v{v}',
    buildDate: 'build date: {date}',
    credits: 'Credits',
    storageUsed: 'Storage Used',
    calculating: 'Calculating…',
    unknown: 'Unknown',
    links: {
      website: 'Website',
      wiki: 'Wiki',
      bluesky: 'Blue sky',
      discord: 'Discord',
      itch: 'itch.io',
    },
    roles: {
      development: 'Design and development',
      codeEditor: 'Code editor',
      waveform: 'Audio waveforms',
      framework: 'User interface framework',
    },
  },
};

export default preferences;
