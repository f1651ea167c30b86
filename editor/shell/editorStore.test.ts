// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { createApp, nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { createStorePersistence, flushStorePersistence } from './storePersistence';
import { useEditorStore } from './editorStore';
import { useAppSettingsStore } from './appSettingsStore';

interface HappyDomWindow {
  happyDOM: { setViewport(size: { width: number; height: number }): void };
}

function freshPinia() {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence());
  createApp({}).use(pinia);
  setActivePinia(pinia);
}

describe('editor store', () => {
  beforeEach(() => {
    // A store of the last test may still hold a write back; it lands before the slate is wiped.
    flushStorePersistence();
    localStorage.clear();
    freshPinia();
  });

  it('persists the settings tab and nothing else', async () => {
    const store = useEditorStore();
    store.projectSettingsTab = 'build';
    await nextTick();
    flushStorePersistence();
    expect(JSON.parse(localStorage.getItem('editor') ?? 'null')).toEqual({ projectSettingsTab: 'build' });
    freshPinia();
    expect(useEditorStore().projectSettingsTab).toBe('build');
  });

  it.each([
    [900, true],
    [901, false],
  ])('at a viewport %i pixels wide isNarrow is %s', (width, narrow) => {
    (window as unknown as HappyDomWindow).happyDOM.setViewport({ width, height: 700 });
    expect(useEditorStore().isNarrow).toBe(narrow);
  });
});

describe('app settings store', () => {
  beforeEach(() => {
    localStorage.clear();
    freshPinia();
  });

  it('writes all ten defaults on first use and every change at once', () => {
    const store = useAppSettingsStore();
    expect(Object.keys(localStorage).filter((key) => key.startsWith('app_settings_')).sort()).toEqual([
      'app_settings_chapterEditor_showMinimap', 'app_settings_chapterEditor_showZoom',
      'app_settings_fileManager_showHiddenFiles', 'app_settings_fileManager_showRootButton',
      'app_settings_focusMode_background', 'app_settings_focusMode_font', 'app_settings_focusMode_fontSize',
      'app_settings_focusMode_lineHeight', 'app_settings_focusMode_textColour', 'app_settings_gamePreview_mode',
    ]);
    expect(store.chapterEditorShowMinimap).toBe(true);
    store.gamePreviewMode = 'embedded';
    expect(localStorage.getItem('app_settings_gamePreview_mode')).toBe('"embedded"');
    expect(localStorage.getItem('appSettings')).toBeNull();
  });
});
