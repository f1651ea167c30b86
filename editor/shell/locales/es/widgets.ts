import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: 'Contraer panel' },
  colorPicker: {
    notSet: 'Sin definir',
    clear: 'Borrar',
    solid: 'Sólido',
    gradient: 'Degradado',
    alpha: 'A',
    alphaLabel: 'Opacidad',
    colorLabel: 'Color',
    textLabel: 'Color en texto',
  },
  gradientEditor: { linear: 'Lineal', radial: 'Radial', angle: 'Ángulo', removeStop: 'Quitar parada', position: 'Posición' },
};

export default widgets;
