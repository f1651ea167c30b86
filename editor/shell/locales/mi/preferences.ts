import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Manakohanga',
  tabs: {
    editor: 'Ētita',
    theme: 'Āhua',
    language: 'Reo',
    about: 'Mōna',
  },
  editor: {
    behaviour: 'Whanonga o te Ētita',
  },
  chapterEditor: {
    title: 'Ētita Upoko',
    showZoom: 'Whakaatu i ngā Mana Topa',
    showMinimap: 'Whakaatu i te Mahere Iti',
  },
  fileManager: {
    title: 'Kaiwhakahaere Kōnae',
    showRootButton: 'Whakaatu i te Pātene Pūtake',
  },
  gamePreview: {
    title: 'Arokite Kēmu',
    windowMode: 'Aratau Matapihi',
    popup: 'Kua Puta ki Waho',
    embedded: 'Kua Tāmautia',
    itchLockedHint: 'I roto i te whārangi itch.io ka pūrei tāmau tonu te arokite.',
  },
  theme: {
    colourScheme: 'Huinga Tae',
    theme: 'Āhua',
    dark: 'Pōuri',
    light: 'Mārama',
    focusMode: 'Aratau Arotahi',
    focusBackground: 'Papamuri',
    focusTextColour: 'Tae Kuputuhi',
    focusFont: 'Momotuhi',
    focusFontDefault: 'Taunoa',
    focusFontSystemFonts: 'Momotuhi Pūnaha',
    focusFontInstalled: 'Kua Tāutahia',
    focusFontSize: 'Rahi Momotuhi',
    focusLineHeight: 'Teitei Rārangi',
    preview: 'Arokite',
    sample: 'I kā ake ngā rama i te taha o te whanga, tētahi i muri i tētahi. I tatau a Mara i a rātou mai i te matapihi, ko te reta kāore anō kia huakina e takoto tonu ana i tōna kūhā, me te miharo mēnā ka tatari te kaipuke ki te tai, ki a ia rānei.',
  },
  language: {
    localisation: 'Reo me te Rohe',
    language: 'Reo',
  },
  about: {
    application: 'Taupānga',
    tagline: 'Ētita pakiwaitara ataata me te kōrero taunekeneke',
    version: 'v{v}',
    buildDate: 'rā hanga: {date}',
    credits: 'Ngā Whakamihi',
    storageUsed: 'Pātaka Kua Whakamahia',
    calculating: 'E tātai ana…',
    unknown: 'Kāore e mōhiotia',
    links: {
      website: 'Paetukutuku',
      wiki: 'Wiki',
      bluesky: 'Bluesky',
      discord: 'Discord',
      itch: 'itch.io',
    },
    roles: {
      development: 'Hoahoa me te whakawhanake',
      codeEditor: 'Ētita waehere',
      waveform: 'Ngā auheke ngaru oro',
      framework: 'Anga atanga kaiwhakamahi',
    },
  },
};

export default preferences;
