import type { UiMessages } from '../uiMessages';

// Texts of the shared inputs (number field, colour picker, gradient editor, panel bar).
const widgets: UiMessages = {
  panelBar: {
    collapse: 'Collapse panel',
  },
  colorPicker: {
    notSet: 'Not set',
    clear: 'Clear',
    solid: 'Solid',
    gradient: 'Gradient',
    alpha: 'A',
    alphaLabel: 'Opacity',
    colorLabel: 'Colour',
    textLabel: 'Colour text',
  },
  gradientEditor: {
    linear: 'Linear',
    radial: 'Radial',
    angle: 'Angle',
    removeStop: 'Remove stop',
    position: 'Position',
  },
};

export default widgets;
