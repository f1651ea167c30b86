import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Sainroghanna',
  tabs: { editor: 'Eagarthóir', theme: 'Téama', language: 'Teanga', about: 'Maidir leis' },
  editor: { behaviour: 'Iompar an eagarthóra' },
  chapterEditor: { title: 'Eagarthóir caibidlí', showZoom: 'Taispeáin na rialtáin zúmála', showMinimap: 'Taispeáin an mhionléarscáil' },
  fileManager: { title: 'Bainisteoir comhad', showRootButton: 'Taispeáin cnaipe na fréimhe' },
  gamePreview: {
    title: 'Réamhamharc ar an gcluiche',
    windowMode: 'Mód fuinneoige',
    popup: 'I bhfuinneog ar leith',
    embedded: 'Leabaithe',
    itchLockedHint: 'Laistigh de leathanach itch.io, seinntear an réamhamharc leabaithe i gcónaí.',
  },
  theme: {
    colourScheme: 'Scéim dathanna',
    theme: 'Téama',
    dark: 'Dorcha',
    light: 'Geal',
    focusMode: 'Mód fócais',
    focusBackground: 'Cúlra',
    focusTextColour: 'Dath an téacs',
    focusFont: 'Cló',
    focusFontDefault: 'Réamhshocrú',
    focusFontSystemFonts: 'Clónna an chórais',
    focusFontInstalled: 'Suiteáilte',
    focusFontSize: 'Méid an chló',
    focusLineHeight: 'Airde na líne',
    preview: 'Réamhamharc',
    sample: 'Lasadh na lampaí feadh an chuain ceann i ndiaidh a chéile. Chomhair Mara iad ón bhfuinneog, an litir fós gan oscailt ina hucht, agus d’fhiafraigh sí di féin an bhfanfadh an long leis an taoide nó léi féin.',
  },
  language: { localisation: 'Logánú', language: 'Teanga' },
  about: {
    application: 'Feidhmchlár',
    tagline: 'Eagarthóir úrscéalta amhairc agus scéalta idirghníomhacha',
    version: 'v{v}',
    buildDate: 'dáta tógála: {date}',
    credits: 'Creidiúintí',
    storageUsed: 'Stóras in úsáid',
    calculating: 'Á ríomh…',
    unknown: 'Anaithnid',
    links: { website: 'Suíomh gréasáin', wiki: 'Vicí', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'Dearadh agus forbairt',
      codeEditor: 'Eagarthóir cóid',
      waveform: 'Tonnchruthanna fuaime',
      framework: 'Creat an chomhéadain úsáideora',
    },
  },
};

export default preferences;
