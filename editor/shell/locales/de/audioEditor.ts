import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Audio wird dekodiert…',
  returnToStart: 'Zum Anfang',
  play: 'Abspielen',
  pause: 'Pause',
  volume: 'Lautstärke',
  failedToLoadFile: 'Datei konnte nicht geladen werden',
  failedToLoadAudio: 'Audiodatei konnte nicht geladen werden',
  waveform: 'Wellenform',
};

export default audioEditor;
