import type { UiMessages } from '../uiMessages';

const projectEditor: UiMessages = {
  untitledProject: 'Tionscadal gan teideal',
  windowTitle: {
    chapter: 'Caibidil',
    scene: 'Radharc',
    character: 'Carachtar',
    audio: 'Fuaim',
    image: 'Íomhá',
    video: 'Físeán',
    font: 'Cló',
    text: 'Téacs',
    preferences: 'Sainroghanna',
    projectSettings: 'Socruithe an tionscadail',
    build: 'Tógáil',
    preview: 'Réamhamharc',
  },
  play: 'Seinn',
  building: 'Á thógáil…',
  previewFromStart: 'Réamhamharc ón tús',
  fileBrowser: 'Brabhsálaí comhad',
  dragToResize: 'Tarraing chun an méid a athrú',
  maximizeWindow: 'Uasmhéadaigh',
  restoreWindow: 'Athchóirigh',
  discord: 'Discord',
  importFailedTitle: 'Theip ar an iompórtáil',
  unknownError: 'Earráid anaithnid.',
  importedTitle: 'Iompórtáilte',
  unknownAuthor: 'anaithnid',
  unsavedChangesTitle: 'Athruithe gan sábháil',
};

export default projectEditor;
