// The build window, mounted by the frame as the tool window "buildManager".
export { default as buildPanel } from './buildPanel.vue';
export { detectOs } from '../../platform/detectOs';
