// The shared inputs of the inspectors and settings windows.
export { default as numField } from './numField.vue';
export { default as colorPicker } from './colorPicker.vue';
export { default as panelBar } from './panelBar.vue';
export { default as appIcon } from './appIcon.vue';
export { type IconName } from './iconTable';
export { default as brandLogo } from './brandLogo.vue';
export { default as toggleSwitch } from './toggleSwitch.vue';
export { default as assetPicker } from './assetPicker.vue';
export { placePopover } from './popoverPlacement';
export { useTreeExpansion } from './treeExpansion';
