import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'Ses çözülüyor…',
  returnToStart: 'Başa dön',
  play: 'Oynat',
  pause: 'Duraklat',
  volume: 'Ses düzeyi',
  failedToLoadFile: 'Dosya yüklenemedi',
  failedToLoadAudio: 'Ses dosyası yüklenemedi',
  waveform: 'Dalga biçimi',
};

export default audioEditor;
