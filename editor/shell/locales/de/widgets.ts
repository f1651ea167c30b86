import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: 'Bereich einklappen' },
  colorPicker: {
    notSet: 'Nicht gesetzt',
    clear: 'Leeren',
    solid: 'Einfarbig',
    gradient: 'Verlauf',
    alpha: 'A',
    alphaLabel: 'Deckkraft',
    colorLabel: 'Farbe',
    textLabel: 'Farbe als Text',
  },
  gradientEditor: { linear: 'Linear', radial: 'Radial', angle: 'Winkel', removeStop: 'Farbstopp entfernen', position: 'Position' },
};

export default widgets;
