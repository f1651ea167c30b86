import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'E wetewete ana i te oro…',
  returnToStart: 'Hoki ki te tīmatanga',
  play: 'Whakatangi',
  pause: 'Tārewa',
  volume: 'Rōrahi',
  failedToLoadFile: 'I rahua te uta i te kōnae',
  failedToLoadAudio: 'I rahua te uta i te kōnae oro',
  waveform: 'Auheke ngaru',
};

export default audioEditor;
