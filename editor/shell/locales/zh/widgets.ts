import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: '折叠面板' },
  colorPicker: {
    notSet: '未设置',
    clear: '清除',
    solid: '纯色',
    gradient: '渐变',
    alpha: 'A',
    alphaLabel: '不透明度',
    colorLabel: '颜色',
    textLabel: '颜色文本',
  },
  gradientEditor: { linear: '线性', radial: '径向', angle: '角度', removeStop: '移除色标', position: '位置' },
};

export default widgets;
