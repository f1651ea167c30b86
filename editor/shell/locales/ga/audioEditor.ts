import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Fuaim á díchódú…',
  returnToStart: 'Fill ar an tús',
  play: 'Seinn',
  pause: 'Sos',
  volume: 'Airde fuaime',
  failedToLoadFile: 'Theip ar lódáil an chomhaid',
  failedToLoadAudio: 'Theip ar lódáil an chomhaid fuaime',
  waveform: 'Tonnchruth',
};

export default audioEditor;
