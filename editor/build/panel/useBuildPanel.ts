// The build window's state and actions; they live as long as the window.
import { nextTick, onScopeDispose, ref, shallowRef, watch, type Ref } from 'vue';
import { useProjectStore } from '../../project/store';
import { useEditorStore } from '../../shell/editorStore';
import { useDialog } from '../../shell/useDialog';
import { i18n } from '../../shell/i18n';
import { oncePerFrame } from '../../shell/oncePerFrame';
import { buildGame } from '../pipeline';
import { BUILD_TARGETS, type BuildLogEntry, type BuildOptions } from '../buildTypes';
import { createLogRows } from './logRows';
import { buildZipName, initialTargetId } from './buildLogFormat';
import { detectOs } from '../../platform';
import { revealEnd } from './revealEnd';
import { saveBuildZip } from './saveBuildZip';

export type BuildStatus = 'idle' | 'building' | 'done' | 'error';

/** `logView` is the log's scrolling box, `logList` the element its rows are written into. */
export function useBuildPanel(logView: Ref<HTMLElement | null>, logList: Ref<HTMLElement | null>) {
  const project = useProjectStore();
  const editor = useEditorStore();
  const t = i18n.global.t;

  const buildMode = ref<'prod' | 'dev'>('prod');
  const minify = ref(true);
  const targetId = ref(initialTargetId(BUILD_TARGETS, detectOs()));
  const status = ref<BuildStatus>('idle');
  const progress = ref(0);
  const rows = createLogRows();
  // Whether the log has a line: the only thing about it the template reads.
  const hasLog = ref(false);
  const errorText = ref('');
  const result = shallowRef<Blob | null>(null);

  // The settings are read once the project's storage is there, which may be after the
  // window opens when it was restored with the project.
  let settingsRead = false;
  watch(() => project.activeBackend, async (backend) => {
    if (!backend || settingsRead) return;
    settingsRead = true;
    const mode = await project.readProjectSettings<string>('build.buildType', 'prod');
    buildMode.value = mode === 'dev' ? 'dev' : 'prod';
    minify.value = (await project.readProjectSettings<boolean>('build.minify', true)) !== false;
  }, { immediate: true });

  function openSettings(): void {
    editor.projectSettingsTab = 'build';
    project.openWindow('projectSettings');
  }

  // Scrolling to the end reads layout; a build logs hundreds of lines, so the log is brought
  // to its end once per frame, after every line of that frame is drawn.
  function revealLogEnd(): void {
    const view = logView.value;
    if (view) revealEnd(view, view.closest<HTMLElement>('.build-panel'));
  }
  const logEnd = oncePerFrame(revealLogEnd);
  onScopeDispose(() => logEnd.cancel());

  /** Once the outcome's row is drawn, at once: the build is over and nothing else will ask. */
  async function showOutcomeEnd(): Promise<void> {
    logEnd.cancel();
    await nextTick();
    revealLogEnd();
  }

  watch(logList, (list) => rows.attach(list), { immediate: true });

  function appendLog(entry: BuildLogEntry): void {
    rows.append(entry);
    hasLog.value = true;
    logEnd.request();
  }

  async function build(): Promise<void> {
    if (status.value === 'building') return;
    const backend = project.activeBackend;
    if (!backend) {
      status.value = 'error';
      errorText.value = t('buildManager.noProjectOpen');
      return;
    }
    // Written first, so that the pipeline reads the choices the window shows.
    try {
      await project.writeProjectSettings({ 'build.buildType': buildMode.value, 'build.minify': minify.value });
    } catch (e) {
      status.value = 'error';
      errorText.value = e instanceof Error ? e.message : String(e);
      return;
    }
    status.value = 'building';
    progress.value = 0;
    rows.clear();
    hasLog.value = false;
    errorText.value = '';
    result.value = null;
    const options: BuildOptions = {
      targetId: targetId.value,
      backend,
      projectName: project.projectName || 'project',
      onLog: appendLog,
      onProgress: (percent) => { progress.value = percent; },
    };
    const outcome = await buildGame(options);
    if (outcome.ok) {
      result.value = outcome.zipBlob;
      status.value = 'done';
    } else {
      status.value = 'error';
      errorText.value = outcome.error || t('buildManager.buildFailed');
    }
    // The outcome's row and message push the log down; its last line stays in view.
    await showOutcomeEnd();
  }

  async function download(): Promise<void> {
    if (!result.value) return;
    try {
      await saveBuildZip(buildZipName(project.projectName), result.value);
    } catch (e) {
      await useDialog().showErrorDialog(t('common.error'), e instanceof Error ? e.message : String(e));
    }
  }

  return { buildMode, minify, targetId, status, progress, hasLog, log: rows.entries, errorText, result, openSettings, build, download };
}
