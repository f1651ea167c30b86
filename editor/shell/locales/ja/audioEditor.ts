import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: 'オーディオをデコード中…',
  returnToStart: '先頭に戻る',
  play: '再生',
  pause: '一時停止',
  volume: '音量',
  failedToLoadFile: 'ファイルを読み込めませんでした',
  failedToLoadAudio: 'オーディオファイルを読み込めませんでした',
  waveform: '波形',
};

export default audioEditor;
