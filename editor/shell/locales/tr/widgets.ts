import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: 'Paneli daralt' },
  colorPicker: {
    notSet: 'Ayarlanmadı',
    clear: 'Temizle',
    solid: 'Düz',
    gradient: 'Degrade',
    alpha: 'A',
    alphaLabel: 'Opaklık',
    colorLabel: 'Renk',
    textLabel: 'Renk metni',
  },
  gradientEditor: { linear: 'Doğrusal', radial: 'Dairesel', angle: 'Açı', removeStop: 'Durağı kaldır', position: 'Konum' },
};

export default widgets;
