// The canvas's view toggles, kept in the editor settings; each change is written at once.
import { ref, watch, type Ref } from 'vue';
import { settingsStorage } from '../../shell/settingsStorage';

function setting<T>(key: string, fallback: T): Ref<T> {
  const value = ref(settingsStorage.get(key, fallback)) as Ref<T>;
  watch(value, (now) => settingsStorage.set(key, now));
  return value;
}

export function useCanvasSettings() {
  return {
    showRefBar: setting('scene_editor.show_ref_bar', false),
    /** Written when its slider lets go, not on every step. */
    referenceOpacity: ref(settingsStorage.get('scene_editor.reference_opacity', 0.5)),
    referenceVisible: setting('scene_editor.reference_visible', true),
    referenceOnTop: setting('scene_editor.reference_on_top', true),
    showGrid: setting('scene_editor.show_grid', true),
    showOutlines: setting('scene_editor.show_outlines', true),
    snapEnabled: setting('scene_editor.snap_enabled', true),
    showOriginGuides: setting('scene_editor.show_origin_guides', false),
    storeReferenceOpacity(value: number): void {
      settingsStorage.set('scene_editor.reference_opacity', value);
    },
  };
}
