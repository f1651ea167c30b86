export { default as scriptGraphEditor } from './editor/scriptGraphEditor.vue';
