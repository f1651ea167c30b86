// The frame's side of a preview: the project's state and the open editors' handles put
// into the preview routine, with the building flag that disables both play buttons.
import { ref, type Ref } from 'vue';
import { useI18n } from 'vue-i18n';
import { prepareBuild } from '../../build/pipeline';
import { runPreview, type PreviewKind } from '../../build/preview';
import { useGamePreview } from '../../build/preview';
import { useProjectStore } from '../../project/store';
import { useDialog } from '../useDialog';
import { useEditorStore } from '../editorStore';
import { afterFirstFrame } from '../afterFirstFrame';
import type { EditorWindowHandle } from '../windows/editorWindowHandle';

export function useFramePreview(handles: () => Iterable<EditorWindowHandle>): { building: Ref<boolean>; preview(kind: PreviewKind): Promise<void> } {
  const project = useProjectStore();
  const editor = useEditorStore();
  const dialog = useDialog();
  const { play, warmUp } = useGamePreview();
  const { t } = useI18n();
  const building = ref(false);
  // The frame shows when a project opens: the first Play should not be the one to load the
  // build's templates and start its workers.
  afterFirstFrame(prepareBuild);

  async function preview(kind: PreviewKind): Promise<void> {
    if (building.value || !project.activeBackend) return;
    // The preview worker starts while the editors save and the game builds.
    warmUp();
    const firstScene = project.openFilesAndWindows.find((entry) => entry.editorType === 'scene');
    await runPreview(kind, {
      backend: project.activeBackend,
      projectName: project.projectName,
      settings: {
        'build.startScene': await project.readProjectSettings('build.startScene', ''),
        'display.width': await project.readProjectSettings('display.width', 1024),
        'display.height': await project.readProjectSettings('display.height', 768),
      },
      firstOpenScenePath: firstScene ? firstScene.path : null,
      saveOpenEditors: () => Promise.all([...handles()].map((handle) => handle.save())),
      validateAllScenes: async () => {
        const result = await project.validateAllScenes();
        return result.ok
          ? { ok: true, errors: [] }
          : { ok: false, errors: result.errors.map((error) => ({ name: error.sceneName, error: error.message })) };
      },
      openBuildSettings: () => {
        editor.projectSettingsTab = 'build';
        project.openWindow('projectSettings');
      },
      play,
      t: (key) => t(key),
      warn: (title, message) => dialog.showWarningDialog(title, message),
      error: (title, message) => dialog.showErrorDialog(title, message),
      setBuilding: (value) => { building.value = value; },
    });
  }

  return { building, preview };
}
