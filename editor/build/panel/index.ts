// The build window, mounted by the frame as the tool window "buildManager". It loads when
// its first window opens.
export const loadBuildPanel = () => import('./buildPanel.vue');
