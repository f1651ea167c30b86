// The project settings window's state and actions: the working copy loaded from the
// project store, the open tab kept in the editor store, one save through
// writeProjectSettings, and the close check. A save that fails is shown to the author
// and leaves the window unsaved.
import { computed, inject, provide, ref, watch, type InjectionKey } from 'vue';
import { i18n } from '../../shell/i18n';
import { useEditorStore } from '../../shell/editorStore';
import { useDialog } from '../../shell/useDialog';
import { useProjectStore } from '../store';
import { createSettingsDraft } from './settingsDraft';
import {
  initialWorkingCopy, loadWorkingCopy, resolutionChoiceOf, RESOLUTION_PRESETS, settingsToWrite, splashesForGenerativeAI,
} from './settingsWorkingCopy';

export const PROJECT_SETTINGS_WINDOW_ID = 'projectSettings';
export const SETTINGS_TABS = ['project', 'story', 'display', 'build', 'modules', 'debug'] as const;
export type SettingsTab = (typeof SETTINGS_TABS)[number];

const isTab = (value: string): value is SettingsTab => (SETTINGS_TABS as readonly string[]).includes(value);

export function useProjectSettings() {
  const store = useProjectStore();
  const editor = useEditorStore();
  const dialog = useDialog();
  const { t } = i18n.global;
  const draft = createSettingsDraft(initialWorkingCopy(store.projectName, store.projectID));
  const { copy } = draft;
  const saving = ref(false);
  const resolutionChoice = ref(resolutionChoiceOf(copy.display.width, copy.display.height));

  const activeTab = computed<SettingsTab>({
    get: () => (isTab(editor.projectSettingsTab) ? editor.projectSettingsTab : 'project'),
    set: (tab) => { editor.projectSettingsTab = tab; },
  });

  watch(() => store.activeBackend, async (backend) => {
    if (!backend || draft.loaded.value) return;
    try {
      const values = await loadWorkingCopy(store.readProjectSettings, store.projectName, store.projectID);
      if (store.activeBackend !== backend) return;
      draft.load(values);
      resolutionChoice.value = resolutionChoiceOf(values.display.width, values.display.height);
    } catch (error) {
      console.error('projectSettings: the settings could not be read:', error);
    }
  }, { immediate: true });

  function chooseResolution(value: string): void {
    resolutionChoice.value = value;
    const preset = RESOLUTION_PRESETS.find((candidate) => candidate.value === value);
    if (!preset) return;
    copy.display.width = preset.width;
    copy.display.height = preset.height;
  }

  function setGenerativeAI(used: boolean): void {
    copy.project.generativeAIUsed = used;
    copy.build.splashScreens = splashesForGenerativeAI(copy.build.splashScreens, used);
  }

  /** Writes the working copy; rejects (after telling the author) when the write fails. */
  async function saveSettings(): Promise<void> {
    if (saving.value) return;
    saving.value = true;
    const mark = draft.mark();
    const previousName = store.projectName;
    try {
      store.projectName = copy.project.name;
      await store.writeProjectSettings(settingsToWrite(copy));
      await store.refreshEnabledModules();
      draft.saved(mark);
    } catch (error) {
      store.projectName = previousName;
      console.error('projectSettings: saving failed:', error);
      void dialog.showErrorDialog(t('projectSettings.saveFailedTitle'), t('projectSettings.saveFailedMsg', { error: error instanceof Error ? error.message : String(error) }));
      throw error;
    } finally {
      saving.value = false;
    }
  }

  async function save(): Promise<void> {
    if (draft.unsaved.value) await saveSettings();
  }

  async function beforeClose(): Promise<boolean> {
    if (draft.unsaved.value && !(await dialog.showConfirmDialog(t('projectSettings.unsavedChanges'), t('projectSettings.discardChanges'), t('common.discard')))) {
      return false;
    }
    store.closeWindow(PROJECT_SETTINGS_WINDOW_ID);
    return true;
  }

  const state = {
    store,
    copy,
    unsaved: draft.unsaved,
    saving,
    activeTab,
    resolutionChoice,
    chooseResolution,
    setGenerativeAI,
    saveSettings,
    save,
    beforeClose,
    sceneNames: computed(() => store.getFilesOfType('scene').map((meta) => meta.name)),
  };
  provide(SETTINGS_KEY, state);
  return state;
}

export type ProjectSettingsState = ReturnType<typeof useProjectSettings>;
const SETTINGS_KEY: InjectionKey<ProjectSettingsState> = Symbol('projectSettings');

/** The window's state, for the tab bodies inside it. */
export function injectProjectSettings(): ProjectSettingsState {
  const state = inject(SETTINGS_KEY);
  if (!state) throw new Error('projectSettings: a tab body was used outside the settings window');
  return state;
}
