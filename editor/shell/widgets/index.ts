// The shared inputs of the inspectors and settings windows.
export { default as numField } from './numField.vue';
export { default as colorPicker } from './colorPicker.vue';
export { default as gradientEditor } from './gradientEditor.vue';
export { default as panelBar } from './panelBar.vue';
export { parseColor, writeColor, isGradientText, type Rgba } from './colorValue';
export { parseGradient, writeGradient, type Gradient, type GradientStop, type GradientType } from './gradientText';
export { default as appIcon } from './appIcon.vue';
export { ICONS, ICON_SIZES, type IconName, type IconSize } from './iconTable';
