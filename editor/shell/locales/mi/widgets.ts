import type { UiMessages } from '../uiMessages';

// Texts of the shared inputs (number field, colour picker, gradient editor, panel bar).
const widgets: UiMessages = {
  panelBar: {
    collapse: 'Tiango i te paewhiri',
  },
  colorPicker: {
    notSet: 'Kāore i tautuhia',
    clear: 'Ūkui',
    solid: 'Mārō',
    gradient: 'Rōnaki',
    alpha: 'A',
    alphaLabel: 'Pūatakore',
    colorLabel: 'Tae',
    textLabel: 'Kuputuhi tae',
  },
  gradientEditor: {
    linear: 'Rārangi',
    radial: 'Pūtoro',
    angle: 'Koki',
    removeStop: 'Tango i te tohu tae',
    position: 'Tūnga',
  },
};

export default widgets;
