// The store "project": the editor's one view of the open project and the one path by
// which editors read and write its files, settings, styles and variables and open or
// close their windows. Writes of a root record (project.json, file-metas.json,
// styles.json, variables.json) are queued per file and always write the store's
// current state, so the last change is the one on disk.
import { defineStore } from 'pinia';
import { computed, markRaw, ref, shallowRef, toRaw } from 'vue';
import { i18n } from '../../shell/i18n';
import '../../shell/storePersistence';
import { useDialog } from '../../shell/useDialog';
import { withRecord } from './assetRegistry';
import { canUseDeviceFolders, getDefaultBackend, resetDefaultBackend } from '../backends';
import { DeviceFolderBackend } from '../backends';
import { toDocumentJson, type JsonValue } from '../documentJson';
import { ENGINE_MODULES, isEditorTypeEnabled, moduleSettingKey } from '../engineModules';
import { createFileMeta, parseFileMetas, serializeFileMetas, type FileMeta } from '../fileMeta';
import { installFonts as installFontFaces } from './fontInstall';
import { createFileOperations } from './projectFileOperations';
import { joinProjectPath, splitProjectPath, type ProjectPath } from '../projectPath';
import { parseProjectSettings, readSetting, serializeProjectSettings, settingsForWrite, type ProjectSettings } from '../projectSettings';
import type { SplashScreenEntry } from '../projectRecords';
import { notifyProjectUnloaded } from './projectUnloadHooks';
import * as windowList from '../projectWindows';
import type { OpenWindowEntry, WindowList } from '../projectWindows';
import { parseStylesFile, parseVariablesFile, ProjectOpenError, RecordNotLoadedError } from './rootRecordFiles';
import { validateScenes, type SceneValidationResult } from './sceneValidation';
import { createSerialWrites } from './serialWrites';
import { setAssetFileSource } from '../../shell/assetFileSource';
import type { FileEntry, StorageBackend, WriteData } from '../backends';
import { createStyleEditing, createVariableEditing, STYLES_FILE, VARIABLES_FILE } from './styleVariableEditing';

export type { OpenWindowEntry } from '../projectWindows';
export { createUndoStack } from './undoStack';

const SETTINGS_FILE = 'project.json';
const REGISTRY_FILE = 'file-metas.json';
const INSTALLED_FACES_ELEMENT = 'project-installed-faces';
const AUDIO_FOLDERS = { sfx: 'assets/audio/sfx/', music: 'assets/audio/music/', ambient: 'assets/audio/ambient/', voice: 'assets/audio/voice/' };

/** The members kept in local storage across restarts of the editor. */
export const PROJECT_STORE_PERSISTED = [
  'projectName', 'projectID', 'styles', 'variables', 'isFileManagerOpen', 'fileManagerHeight',
  'isAnimationWindowOpen', 'animationWindowHeight', 'currentPath', 'openFilesAndWindows',
] as const;

function defaultModules(): Record<string, boolean> {
  return Object.fromEntries(ENGINE_MODULES.map((module) => [module.id, module.defaultEnabled]));
}

function lastPathSegment(text: string): string {
  const segments = text.split(/[/\\]/).filter((segment) => segment !== '');
  return segments[segments.length - 1] ?? text;
}

export const useProjectStore = defineStore('project', () => {
  const projectLoaded = ref(false);
  const activeBackend = shallowRef<StorageBackend | null>(null);
  const projectName = ref('');
  const projectID = ref('');
  const isDirty = ref(false);
  const fileMetas = ref<FileMeta[] | null>([]);
  const projectSettings = ref<ProjectSettings | null>(null);
  const enabledModules = ref<Record<string, boolean>>(defaultModules());
  const currentPath = ref<string[]>(['assets']);
  const fileEntries = ref<FileEntry[]>([]);
  const isFileManagerOpen = ref(false);
  const fileManagerHeight = ref(240);
  const isAnimationWindowOpen = ref(false);
  const animationWindowHeight = ref(280);
  const openFilesAndWindows = ref<OpenWindowEntry[]>([]);
  const windowPositionCounter = ref(0);

  const fileSystemHandle = computed(() => activeBackend.value?.getRawHandle() ?? null);
  const backend = () => activeBackend.value;

  // ---- root records ----

  const rootWrites = createSerialWrites();
  // styles.json and variables.json once read on open; a file that did not parse is never
  // replaced by the list in memory, which is not what the file holds.
  const loadedRecords = new Set<string>();
  const refusalsShown = new Set<string>();

  function rootRecordText(fileName: string): string {
    switch (fileName) {
      // Never write an empty record in place of one that is not loaded.
      case SETTINGS_FILE:
        if (!projectSettings.value) throw new Error('project.json is not loaded');
        return serializeProjectSettings(projectSettings.value);
      case REGISTRY_FILE:
        if (!fileMetas.value) throw new Error('no registry is loaded');
        return serializeFileMetas(fileMetas.value);
      case STYLES_FILE:
        if (!loadedRecords.has(STYLES_FILE)) throw new RecordNotLoadedError(STYLES_FILE);
        return toDocumentJson(styleEditing.styles.value);
      case VARIABLES_FILE:
        if (!loadedRecords.has(VARIABLES_FILE)) throw new RecordNotLoadedError(VARIABLES_FILE);
        return toDocumentJson(variableEditing.variables.value);
      default: throw new Error(`projectStore: ${fileName} is not a root record`);
    }
  }

  /**
   * Queues a write of a root record and rejects when it fails. The text is taken when
   * the write runs, so a queued write always carries the newest state.
   */
  function queueRootRecordWrite(fileName: string): Promise<void> {
    const target = activeBackend.value;
    if (!target) return Promise.resolve();
    return rootWrites.run(fileName, async () => {
      if (activeBackend.value !== target) return;
      await target.writeFile([fileName], rootRecordText(fileName));
    });
  }

  /**
   * As above for writes that callers start without waiting: a failure is logged, and the
   * state in memory stays as changed.
   */
  function writeRootRecord(fileName: string): Promise<void> {
    return queueRootRecordWrite(fileName).catch((error: unknown) => {
      console.error(`projectStore: writing ${fileName} failed:`, error);
      if (error instanceof RecordNotLoadedError && !refusalsShown.has(fileName)) {
        // Once per open: every later change of the same file is refused for the same reason.
        refusalsShown.add(fileName);
        void useDialog().showErrorDialog(i18n.global.t('common.error'), error.message);
      }
    });
  }

  const styleEditing = createStyleEditing(writeRootRecord);
  const variableEditing = createVariableEditing(writeRootRecord);

  // ---- settings and modules ----

  async function loadSettings(target: StorageBackend): Promise<ProjectSettings> {
    const text = await target.readFileRaw([SETTINGS_FILE]);
    try {
      return parseProjectSettings(text);
    } catch (error) {
      throw new ProjectOpenError(`project.json cannot be read: ${error instanceof Error ? error.message : String(error)}`);
    }
  }

  async function settingsRecord(): Promise<ProjectSettings> {
    const target = activeBackend.value;
    if (!target) return {};
    projectSettings.value ??= await loadSettings(target);
    return projectSettings.value;
  }

  async function readProjectSettings<T extends JsonValue>(key: string, fallback: T): Promise<T> {
    return readSetting(await settingsRecord(), key, fallback);
  }

  /**
   * Merges the keys into project.json and writes it. A write that fails rejects, and the
   * cached record goes back to what the file still holds, so no reader sees the change
   * as saved.
   */
  async function writeProjectSettings(changes: ProjectSettings): Promise<void> {
    if (!activeBackend.value) return;
    const previous = await settingsRecord();
    const next = settingsForWrite(previous, changes);
    projectSettings.value = next;
    try {
      await queueRootRecordWrite(SETTINGS_FILE);
    } catch (error) {
      if (projectSettings.value && toRaw(projectSettings.value) === next) projectSettings.value = previous;
      throw error;
    }
  }

  function writeProjectSetting(key: string, value: JsonValue): Promise<void> {
    return writeProjectSettings({ [key]: value });
  }

  async function refreshEnabledModules(): Promise<void> {
    const next: Record<string, boolean> = {};
    for (const module of ENGINE_MODULES) {
      next[module.id] = await readProjectSettings(moduleSettingKey(module.id), module.defaultEnabled);
    }
    enabledModules.value = next;
  }

  function isEditorTypeModuleEnabled(editorType?: string): boolean {
    return isEditorTypeEnabled(editorType, enabledModules.value);
  }

  /** Older projects chose the built-in splashes with two flags; they become the splash list once. */
  async function migrateSplashSettings(): Promise<void> {
    const current = (await settingsRecord())['build.splashScreens'];
    if (current !== undefined && current !== null) return;
    const splashes: SplashScreenEntry[] = [];
    if (await readProjectSettings('build.includeKorvelSplashScreen', false)) splashes.push({ builtin: 'korvel', autoAdvanceSeconds: 4 });
    if (await readProjectSettings('build.includeMadeByHumansSplashScreen', false)) splashes.push({ builtin: 'madeByHumans' });
    try {
      await writeProjectSetting('build.splashScreens', splashes as unknown as JsonValue);
    } catch (error) {
      // The project still opens; the migration runs again on the next open.
      console.error('projectStore: writing the migrated splash list failed:', error);
    }
  }

  // ---- registry ----

  function writeRegistry(): Promise<void> {
    return writeRootRecord(REGISTRY_FILE);
  }

  async function installFonts(): Promise<void> {
    const target = activeBackend.value;
    if (!target || !fileMetas.value) return;
    const changed = await installFontFaces(fileMetas.value, {
      getFileUrl: (pathText) => target.getFileUrl(splitProjectPath(pathText)),
      revokeFileUrl: (url) => target.revokeFileUrl(url),
    });
    if (changed) await writeRegistry();
  }

  async function rebuildFileMetas(): Promise<void> {
    const target = activeBackend.value;
    if (!target) return;
    const collected: FileMeta[] = [];
    const walk = async (folder: ProjectPath): Promise<void> => {
      for (const entry of await target.readDir(folder)) {
        if (entry.kind === 'directory') await walk(entry.fullPath);
        else collected.push(createFileMeta(entry.fullPath));
      }
    };
    await walk(['assets']);
    fileMetas.value = collected;
    await writeRegistry();
    await installFonts();
  }

  async function loadRegistry(target: StorageBackend): Promise<void> {
    const metas = parseFileMetas(await target.readFileRaw([REGISTRY_FILE]));
    if (metas === null) await rebuildFileMetas();
    else fileMetas.value = metas;
  }

  /** Adds a record for a file that has none; files at the project root are never registered. */
  async function registerFile(path: ProjectPath): Promise<void> {
    if (path.length < 2 || !fileMetas.value) return;
    const pathText = joinProjectPath(path);
    if (fileMetas.value.some((meta) => meta.path === pathText)) return;
    const meta = createFileMeta(path);
    fileMetas.value = [...fileMetas.value, meta];
    await writeRegistry();
    if (meta.type === 'font') await installFonts();
  }

  function getFilesOfType(type: string): FileMeta[] {
    const metas = fileMetas.value ?? [];
    if (type === 'scene') return metas.filter((meta) => meta.type === 'scene' && meta.props.subScene !== true);
    if (type === 'subscene') return metas.filter((meta) => meta.type === 'scene' && meta.props.subScene === true);
    return metas.filter((meta) => meta.type === type);
  }
  // The shell's asset picker lists the files through this store.
  setAssetFileSource((type) => getFilesOfType(type).map((meta) => meta.path));

  function getFileMeta(pathText: string): FileMeta | undefined {
    return fileMetas.value?.find((meta) => meta.path === pathText);
  }

  async function updateMeta(meta: FileMeta): Promise<void> {
    if (!fileMetas.value) return;
    fileMetas.value = withRecord(fileMetas.value, meta);
    await writeRegistry();
  }

  const audioUnder = (prefix: string) => computed(() => getFilesOfType('audio').filter((meta) => meta.path.startsWith(prefix)));
  const allFonts = computed(() => getFilesOfType('font'));
  const allSFX = audioUnder(AUDIO_FOLDERS.sfx);
  const allMusic = audioUnder(AUDIO_FOLDERS.music);
  const allAmbient = audioUnder(AUDIO_FOLDERS.ambient);
  const allVoice = audioUnder(AUDIO_FOLDERS.voice);

  // ---- opening and closing ----

  const windows: WindowList = {
    get windows() { return openFilesAndWindows.value; },
    get positionCounter() { return windowPositionCounter.value; },
    set positionCounter(value: number) { windowPositionCounter.value = value; },
  };

  function resetForOpen(): void {
    currentPath.value = ['assets'];
    fileEntries.value = [];
    isAnimationWindowOpen.value = false;
    isFileManagerOpen.value = true;
  }

  async function adopt(target: StorageBackend): Promise<void> {
    openFilesAndWindows.value = [];
    activeBackend.value = markRaw(target);
    projectSettings.value = null;
    loadedRecords.clear();
    fileMetas.value = [];
    await target.saveSession();
  }

  /** Reads name, id, styles and variables from the project's own files. */
  async function loadProjectRecords(target: StorageBackend, fallbackName: string): Promise<void> {
    refusalsShown.clear();
    projectSettings.value = await loadSettings(target);
    projectID.value = readSetting(projectSettings.value, 'id', '');
    projectName.value = readSetting(projectSettings.value, 'name', fallbackName);
    styleEditing.loadStyles(parseStylesFile(await target.readFileRaw([STYLES_FILE])));
    loadedRecords.add(STYLES_FILE);
    variableEditing.loadVariables(parseVariablesFile(await target.readFileRaw([VARIABLES_FILE])));
    loadedRecords.add(VARIABLES_FILE);
  }

  async function finishOpen(target: StorageBackend, fallbackName: string): Promise<void> {
    await loadRegistry(target);
    await loadProjectRecords(target, fallbackName);
    await installFonts();
    await migrateSplashSettings();
    await refreshEnabledModules();
    projectLoaded.value = true;
  }

  /** Opens a project with the default backend; false when the backend refuses. */
  async function openProject(nameOrPath: string): Promise<boolean> {
    projectName.value = lastPathSegment(nameOrPath);
    resetForOpen();
    const target = getDefaultBackend();
    if (!(await target.openProject(nameOrPath))) return false;
    await adopt(target);
    await finishOpen(target, projectName.value);
    return true;
  }

  /** Adopts a backend that has already opened a project. */
  async function openProjectWithBackend(target: StorageBackend): Promise<void> {
    resetForOpen();
    await adopt(target);
    await finishOpen(target, '');
  }

  async function restoreWith(target: StorageBackend): Promise<boolean> {
    try {
      return await target.restoreSession();
    } catch (error) {
      console.warn('projectStore: restoring the last session failed:', error);
      return false;
    }
  }

  /**
   * Reopens the project of the last session. Its windows come back as they were, but
   * name, id, styles and variables are read from its files: the copies in local storage
   * may be older than the files or belong to another project.
   */
  async function initBackend(): Promise<void> {
    let target: StorageBackend | null = getDefaultBackend();
    if (!(await restoreWith(target))) {
      target = null;
      if (canUseDeviceFolders()) {
        const device = new DeviceFolderBackend();
        if (await restoreWith(device)) target = device;
      }
    }
    if (!target) return;
    activeBackend.value = markRaw(target);
    projectSettings.value = null;
    loadedRecords.clear();
    try {
      await loadRegistry(target);
      await loadProjectRecords(target, projectName.value);
      await installFonts();
      await refreshEnabledModules();
      projectLoaded.value = true;
    } catch (error) {
      // The editor still starts; the hub stays and the project's files are left as they are.
      console.error('projectStore: the last project could not be reopened:', error);
    }
  }

  async function unloadProject(): Promise<void> {
    await rootWrites.settled();
    styleEditing.loadStyles([]);
    variableEditing.loadVariables({});
    projectSettings.value = null;
    loadedRecords.clear();
    isFileManagerOpen.value = false;
    isAnimationWindowOpen.value = false;
    if (typeof document !== 'undefined') document.getElementById(INSTALLED_FACES_ELEMENT)?.remove();
    projectLoaded.value = false;
    const target = activeBackend.value;
    try {
      await target?.clearSession();
    } catch (error) {
      console.warn('projectStore: clearing the session failed:', error);
    }
    activeBackend.value = null;
    resetDefaultBackend();
    fileMetas.value = null;
    notifyProjectUnloaded();
    openFilesAndWindows.value = [];
  }

  // ---- files ----

  const fileOperations = createFileOperations({
    backend,
    fileMetas,
    currentPath,
    fileEntries,
    projectName,
    registerFile,
    writeRegistry,
    installFonts,
    readSetting: (key, fallback) => readProjectSettings(key, fallback),
  });

  async function readFileFromPath(path: ProjectPath): Promise<unknown> {
    return (await activeBackend.value?.readFile(path)) ?? null;
  }

  async function readFileBlobFromPath(path: ProjectPath): Promise<Blob | null> {
    return (await activeBackend.value?.readFileBlob(path)) ?? null;
  }

  async function getFileUrl(path: ProjectPath): Promise<string | null> {
    return (await activeBackend.value?.getFileUrl(path)) ?? null;
  }

  /** Writes a file whole: text as it is, any other value as JSON indented by two spaces. */
  async function saveFile(path: ProjectPath, data: WriteData): Promise<void> {
    await activeBackend.value?.writeFile(path, data);
  }

  async function validateAllScenes(): Promise<SceneValidationResult> {
    const target = activeBackend.value;
    if (!target) return { ok: true };
    return validateScenes(fileMetas.value ?? [], (path) => target.readFileRaw(path));
  }

  // ---- windows ----

  function openFile(path: ProjectPath, asText = false): void {
    windowList.openFileWindow(windows, path, { asText, isEditorTypeEnabled: isEditorTypeModuleEnabled });
  }

  return {
    projectLoaded,
    activeBackend,
    fileSystemHandle,
    projectName,
    projectID,
    isDirty,
    fileMetas,
    projectSettings,
    enabledModules,
    currentPath,
    fileEntries,
    isFileManagerOpen,
    fileManagerHeight,
    isAnimationWindowOpen,
    animationWindowHeight,
    openFilesAndWindows,
    windowPositionCounter,

    initBackend,
    openProject,
    openProjectWithBackend,
    unloadProject,

    readProjectSettings,
    writeProjectSetting,
    writeProjectSettings,
    refreshEnabledModules,
    isEditorTypeModuleEnabled,

    getFilesOfType,
    getFileMeta,
    updateMeta,
    rebuildFileMetas,
    allFonts,
    allSFX,
    allMusic,
    allAmbient,
    allVoice,

    readFileFromPath,
    readFileBlobFromPath,
    getFileUrl,
    saveFile,
    ...fileOperations,
    validateAllScenes,

    styles: styleEditing.styles,
    addStyle: styleEditing.addStyle,
    removeStyle: styleEditing.removeStyle,
    undoStyles: styleEditing.undoStyles,
    redoStyles: styleEditing.redoStyles,
    variables: variableEditing.variables,
    addVariable: variableEditing.addVariable,
    updateVariable: variableEditing.updateVariable,
    removeVariable: variableEditing.removeVariable,
    undoVariables: variableEditing.undoVariables,
    redoVariables: variableEditing.redoVariables,

    openFile,
    openWindow: (id: string) => windowList.openToolWindow(windows, id),
    moveWindowToFront: (id: string) => windowList.moveWindowToFront(windows, id),
    closeWindow: (id: string) => windowList.closeWindow(windows, id),
    setFileToTop: (id: string) => windowList.setFileToTop(windows, id),
  };
}, { persist: { pick: PROJECT_STORE_PERSISTED } });
