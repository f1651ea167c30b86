import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Decoding audio…',
  returnToStart: 'Return to start',
  play: 'Play',
  pause: 'Pause',
  volume: 'Volume',
  failedToLoadFile: 'Failed to load file',
  failedToLoadAudio: 'Failed to load audio file',
  waveform: 'Waveform',
};

export default audioEditor;
