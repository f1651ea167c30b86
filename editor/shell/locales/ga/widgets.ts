import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: {
    collapse: 'Laghdaigh an painéal',
  },
  colorPicker: {
    notSet: 'Gan socrú',
    clear: 'Glan',
    solid: 'Soladach',
    gradient: 'Grádán',
    alpha: 'A',
    alphaLabel: 'Teimhneacht',
    colorLabel: 'Dath',
    textLabel: 'Téacs an datha',
  },
  gradientEditor: {
    linear: 'Líneach',
    radial: 'Gathach',
    angle: 'Uillinn',
    removeStop: 'Bain an stad',
    position: 'Ionad',
  },
};

export default widgets;
