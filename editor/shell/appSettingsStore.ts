import { defineStore } from 'pinia';
import { ref, watch, type Ref } from 'vue';
import { settingsStorage } from './settingsStorage';

export type GamePreviewMode = 'popup' | 'embedded';

/** A member bound to one settings key: read once at creation, written back on every change. */
function boundSetting<T>(key: string, defaultValue: T): Ref<T> {
  const value = ref(settingsStorage.get(key, defaultValue)) as Ref<T>;
  watch(value, (next) => settingsStorage.set(key, next), { flush: 'sync' });
  return value;
}

// settingsStorage is this store's only storage; it is deliberately not persisted by the store plugin.
export const useAppSettingsStore = defineStore('appSettings', () => {
  const fileManagerShowRootButton = boundSetting('fileManager_showRootButton', false);
  const fileManagerShowHiddenFiles = boundSetting('fileManager_showHiddenFiles', false);
  const chapterEditorShowZoom = boundSetting('chapterEditor_showZoom', false);
  const chapterEditorShowMinimap = boundSetting('chapterEditor_showMinimap', true);
  const gamePreviewMode = boundSetting<GamePreviewMode>('gamePreview_mode', 'popup');
  const focusModeBackground = boundSetting('focusMode_background', '#111114');
  const focusModeTextColour = boundSetting('focusMode_textColour', '#e0e0e0');
  const focusModeFont = boundSetting('focusMode_font', '');
  const focusModeFontSize = boundSetting('focusMode_fontSize', 18);
  const focusModeLineHeight = boundSetting('focusMode_lineHeight', 1.8);
  return {
    fileManagerShowRootButton,
    fileManagerShowHiddenFiles,
    chapterEditorShowZoom,
    chapterEditorShowMinimap,
    gamePreviewMode,
    focusModeBackground,
    focusModeTextColour,
    focusModeFont,
    focusModeFontSize,
    focusModeLineHeight,
  };
});
