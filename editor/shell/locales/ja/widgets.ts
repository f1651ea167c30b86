import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: 'パネルを折りたたむ' },
  colorPicker: {
    notSet: '未設定',
    clear: 'クリア',
    solid: '単色',
    gradient: 'グラデーション',
    alpha: 'A',
    alphaLabel: '不透明度',
    colorLabel: '色',
    textLabel: '色 (テキスト)',
  },
  gradientEditor: { linear: '線形', radial: '放射', angle: '角度', removeStop: 'カラーストップを削除', position: '位置' },
};

export default widgets;
