import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Decodificando audio…',
  returnToStart: 'Volver al inicio',
  play: 'Reproducir',
  pause: 'Pausa',
  volume: 'Volumen',
  failedToLoadFile: 'No se pudo cargar el archivo',
  failedToLoadAudio: 'No se pudo cargar el archivo de audio',
  waveform: 'Forma de onda',
};

export default audioEditor;
