import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Décodage de l’audio…',
  returnToStart: 'Revenir au début',
  play: 'Lecture',
  pause: 'Pause',
  volume: 'Volume',
  failedToLoadFile: 'Impossible de charger le fichier',
  failedToLoadAudio: 'Impossible de charger le fichier audio',
  waveform: 'Forme d’onde',
};

export default audioEditor;
