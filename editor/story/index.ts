export { camelToTitle, sanitizeKey } from './model';
export type { NodeGroup } from './model';
export { useChapterGroups, GROUP_CORNERS, groupCornerPoint, type GroupCorner } from './useChapterGroups';
export { chooseAndImportStory, importStoryFile, isStoryUpload, RENPY_ACCEPT, TWINE_PROJECT_ACCEPT, TWINE_FILE_ACCEPT } from './importers';
export { default as storyWindows } from './storyWindows.vue';
export const loadChapterEditor = () => import('./graph/chapterEditor.vue');
export { loadCharactersManager } from './characters';
export const loadVariableManager = () => import('./variables/variableManager.vue');
