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
    preview: 'Réamhamharc',
  },
  play: 'Seinn',
  maximizeWindow: 'Uasmhéadaigh',
  restoreWindow: 'Athchóirigh',
  discord: 'Discord',
  unknownError: 'Earráid anaithnid.',
  unsavedChangesTitle: 'Athruithe gan sábháil',
};

export default projectEditor;
