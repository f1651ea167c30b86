import type { UiMessages } from '../uiMessages';

const audioEditor: UiMessages = {
  decodingAudio: '正在解码音频…',
  returnToStart: '回到开头',
  play: '播放',
  pause: '暂停',
  volume: '音量',
  failedToLoadFile: '无法加载文件',
  failedToLoadAudio: '无法加载音频文件',
  waveform: '波形',
};

export default audioEditor;
