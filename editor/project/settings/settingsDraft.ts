// The window's working copy with its change tracking: any change after loading marks it
// unsaved; a save clears the mark only when nothing changed while it was being written.
import { reactive, ref, watch } from 'vue';
import { initialWorkingCopy, type SettingsWorkingCopy } from './settingsWorkingCopy';

export function createSettingsDraft(initial: SettingsWorkingCopy = initialWorkingCopy()) {
  const copy = reactive(initial) as SettingsWorkingCopy;
  const unsaved = ref(false);
  const loaded = ref(false);
  let loading = false;
  let changeCount = 0;

  watch(copy, () => {
    if (loading) return;
    changeCount += 1;
    if (loaded.value) unsaved.value = true;
  }, { deep: true, flush: 'sync' });

  /** Puts the project's values in place; loading is no change. */
  function load(values: SettingsWorkingCopy): void {
    loading = true;
    try {
      Object.assign(copy, values);
    } finally {
      loading = false;
    }
    loaded.value = true;
    unsaved.value = false;
  }

  /** Marks the point a save starts from; `saved(mark)` clears the mark only if nothing changed since. */
  const mark = (): number => changeCount;
  function saved(at: number): void {
    if (changeCount === at) unsaved.value = false;
  }

  return { copy, unsaved, loaded, load, mark, saved };
}

export type SettingsDraft = ReturnType<typeof createSettingsDraft>;
