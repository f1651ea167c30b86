// The file manager's state and actions over the project store. Every change of the
// project goes through the store; a store or backend failure is shown to the author in
// an error dialog and the listing is whatever the next refresh shows.
import { computed, ref, shallowRef, watch } from 'vue';
import { i18n } from '../../shell/i18n';
import { useAppSettingsStore } from '../../shell/appSettingsStore';
import { useContextMenu } from '../../shell/useContextMenu';
import { useDialog } from '../../shell/useDialog';
import { isDesktopApp, opener } from '../../platform';
import { joinProjectPath, type ProjectPath } from '../projectPath';
import type { PackCredits } from '../projectRecords';
import { useProjectStore } from '../store';
import type { FileEntry } from '../backends';
import { DOCUMENT_KINDS, type DocumentKind } from './documentKinds';
import { readDroppedItems, type DroppedItem } from './droppedItems';
import { draggedEntries, filesToMove } from './dragPayload';
import { freeDocumentName, nameProblem } from './entryNames';
import { chooseFiles } from '../../shell/fileChooser';
import { filteredEntries, sortedListing, type SortKey } from './fileListing';
import { parentPath } from './folderTree';
import { canGoBack, canGoForward, emptyHistory, step, visit } from './navigationHistory';
import { exportFolderAsPack } from './packExport';
import { useFolderTree } from './useFolderTree';
import { chooseAndImportStory, importStoryFile, isStoryUpload, RENPY_ACCEPT, TWINE_PROJECT_ACCEPT } from '../../story';

export type ViewMode = 'grid' | 'list';

/** A folder entry for a path, for actions started from a tree row. */
export function folderEntry(path: ProjectPath): FileEntry {
  return { name: path[path.length - 1] ?? '', fullPath: [...path], containingPath: parentPath(path), id: joinProjectPath(path), kind: 'directory' };
}

/** The "assets" folder itself is never deleted. */
export const includesAssetsFolder = (entries: readonly FileEntry[]): boolean => entries.some((entry) => entry.id === 'assets');

export function useFileManager(askPackCredits: (initial: Partial<PackCredits>) => Promise<PackCredits | null>) {
  const store = useProjectStore();
  const preferences = useAppSettingsStore();
  const dialog = useDialog();
  const { closeContextMenu } = useContextMenu();
  const { t } = i18n.global;

  const viewMode = ref<ViewMode>('grid');
  const filter = ref('');
  const sortKey = ref<SortKey>('name');
  const ascending = ref(true);
  const selectedIds = ref<string[]>([]);
  const history = shallowRef(emptyHistory());
  const dragged = shallowRef<FileEntry[]>([]);

  const tree = useFolderTree(() => store.activeBackend, () => preferences.fileManagerShowHiddenFiles);

  // Sorted (and the names folded) apart from the filter, so that a key in the filter box only filters.
  const sorted = computed(() => sortedListing(store.fileEntries, {
    showHidden: preferences.fileManagerShowHiddenFiles,
    sortKey: sortKey.value,
    ascending: ascending.value,
  }));
  const shownEntries = computed(() => filteredEntries(sorted.value, filter.value));
  const selectedEntries = computed(() => store.fileEntries.filter((entry) => selectedIds.value.includes(entry.id)));
  const backEnabled = computed(() => canGoBack(history.value));
  const forwardEnabled = computed(() => canGoForward(history.value));
  const documentKinds = computed<DocumentKind[]>(() => DOCUMENT_KINDS.filter((kind) => store.isEditorTypeModuleEnabled(kind.editorType)));

  /** Runs an action; a failure is shown, never swallowed. */
  async function attempt(action: () => Promise<unknown>): Promise<void> {
    try {
      await action();
    } catch (error) {
      console.error('fileManager: an action failed:', error);
      await dialog.showErrorDialog(t('fileManager.dialog.actionFailed'), error instanceof Error ? error.message : String(error));
    }
  }

  // ---- selection ----

  function clearSelection(): void {
    selectedIds.value = [];
  }

  function select(entry: FileEntry, toggle: boolean): void {
    if (!toggle) selectedIds.value = [entry.id];
    else if (selectedIds.value.includes(entry.id)) selectedIds.value = selectedIds.value.filter((id) => id !== entry.id);
    else selectedIds.value = [...selectedIds.value, entry.id];
  }

  function setSelection(ids: string[]): void {
    selectedIds.value = ids;
  }

  // ---- navigation ----

  function afterNavigation(): void {
    closeContextMenu();
    clearSelection();
  }

  async function goTo(path: ProjectPath): Promise<void> {
    history.value = visit(history.value, store.currentPath, path);
    afterNavigation();
    await attempt(() => store.readDir(path));
  }

  async function go(direction: -1 | 1): Promise<void> {
    const next = step(history.value, direction);
    if (!next) return;
    history.value = next.history;
    afterNavigation();
    await attempt(() => store.readDir(next.path));
  }

  /** The project root, outside the history. */
  async function showRoot(): Promise<void> {
    afterNavigation();
    await attempt(() => store.readDir([]));
  }

  watch(() => store.projectLoaded, async (loaded) => {
    if (!loaded) return;
    history.value = emptyHistory();
    clearSelection();
    await attempt(async () => {
      await store.readDir(['assets']);
      await tree.reset();
    });
  }, { immediate: true });

  // ---- opening ----

  async function openEntry(entry: FileEntry): Promise<void> {
    if (entry.kind === 'directory') await goTo(entry.fullPath);
    else store.openFile(entry.fullPath);
  }

  function editAsText(entry: FileEntry): void {
    store.openFile(entry.fullPath, true);
  }

  async function openLocation(entry: FileEntry): Promise<void> {
    const active = store.activeBackend;
    if (!isDesktopApp() || !active?.getAbsolutePath) return;
    await attempt(async () => opener.revealItemInDir(await active.getAbsolutePath!(entry.fullPath)));
  }

  // ---- prompts ----

  async function namesIn(folder: ProjectPath): Promise<string[]> {
    return (await store.activeBackend?.readDir(folder) ?? []).map((entry) => entry.name);
  }

  function nameValidator(taken: readonly string[], suffix = '') {
    return (text: string): string => {
      if (text.trim() === '') return t('common.nameRequired');
      // The author's part is checked on its own, the whole file name against the folder.
      const problem = nameProblem(text, suffix ? [] : taken) ?? (suffix ? nameProblem(text + suffix, taken) : null);
      if (!problem) return '';
      return t(`fileManager.nameProblem.${problem}`, { name: text + suffix });
    };
  }

  async function rename(entry: FileEntry): Promise<void> {
    const taken = (await namesIn(entry.containingPath)).filter((name) => name !== entry.name);
    const answer = await dialog.showPromptDialog(t('fileManager.dialog.renameTitle'), {
      initialValue: entry.name,
      highlightFileName: true,
      confirmLabel: t('common.rename'),
      allowEmpty: true,
      validate: nameValidator(taken),
    });
    if (answer === null || answer === entry.name) return;
    await attempt(async () => {
      await store.renameEntry(entry, answer);
      if (entry.kind === 'directory') await tree.refresh(entry.containingPath);
    });
  }

  async function newFolder(): Promise<void> {
    const folder = [...store.currentPath];
    const answer = await dialog.showPromptDialog(t('fileManager.dialog.newFolderTitle'), {
      placeholder: t('fileManager.dialog.folderNamePlaceholder'),
      initialValue: t('fileManager.dialog.newFolderInitial'),
      confirmLabel: t('common.create'),
      allowEmpty: true,
      validate: nameValidator(await namesIn(folder)),
    });
    if (answer === null) return;
    await attempt(async () => {
      await store.createFolder([...folder, answer]);
      await tree.refresh(folder);
    });
  }

  async function newDocument(kind: DocumentKind): Promise<void> {
    const folder = [...store.currentPath];
    const taken = await namesIn(folder);
    const suffix = `.${kind.extension}`;
    const answer = await dialog.showPromptDialog(t('fileManager.dialog.newFileTitle', { type: t(kind.labelKey) }), {
      placeholder: t('fileManager.dialog.fileNamePlaceholder'),
      initialValue: freeDocumentName('untitled', kind.extension, taken),
      confirmLabel: t('common.create'),
      allowEmpty: true,
      validate: nameValidator(taken, suffix),
    });
    if (answer === null) return;
    const path = [...folder, answer + suffix];
    await attempt(async () => {
      await store[kind.create](path);
      clearSelection();
      store.openFile(path);
    });
  }

  // ---- delete, download, duplicate ----

  async function deleteEntries(entries: readonly FileEntry[]): Promise<void> {
    if (entries.length === 0 || includesAssetsFolder(entries)) return;
    const [only] = entries;
    let title: string;
    let message: string;
    if (entries.length > 1) {
      title = t('fileManager.dialog.deleteMultiTitle', { n: entries.length });
      message = t('fileManager.dialog.deleteMultiMsg', { n: entries.length });
    } else if (only.kind === 'directory') {
      title = t('fileManager.dialog.deleteFolderTitle');
      message = t('fileManager.dialog.deleteFolderMsg', { name: only.name });
    } else {
      title = t('fileManager.dialog.deleteFileTitle');
      message = t('fileManager.dialog.deleteFileMsg', { name: only.name });
    }
    if (!(await dialog.showConfirmDialog(title, message, t('common.delete'), true))) return;
    await attempt(async () => {
      await store.deleteEntries(entries);
      clearSelection();
      const parents = new Map(entries.filter((entry) => entry.kind === 'directory').map((entry) => [entry.containingPath.join('/'), entry.containingPath]));
      for (const parent of parents.values()) await tree.refresh(parent);
    });
  }

  async function download(entries: readonly FileEntry[]): Promise<void> {
    await attempt(() => store.downloadFiles(entries.map((entry) => entry.fullPath)));
  }

  async function duplicate(entry: FileEntry): Promise<void> {
    await attempt(() => store.duplicateFile(entry));
  }

  async function exportPack(entry: FileEntry): Promise<void> {
    await attempt(async () => {
      const exported = await exportFolderAsPack(entry.fullPath, {
        readPackCredits: store.readPackCredits,
        readProjectSettings: store.readProjectSettings,
        askCredits: askPackCredits,
        writePackCredits: store.writePackCredits,
        downloadFiles: store.downloadFiles,
      });
      if (exported) await tree.refresh(entry.fullPath);
    });
  }

  // ---- upload and drops ----

  async function uploadInto(folder: ProjectPath, files: readonly File[]): Promise<void> {
    // Story files become chapters; the import reports each itself.
    for (const file of files.filter(isStoryUpload)) await importStoryFile(file);
    await attempt(async () => {
      for (const file of files) if (!isStoryUpload(file)) await store.uploadFile(folder, file);
    });
  }

  const importTwine = () => chooseAndImportStory(TWINE_PROJECT_ACCEPT);
  const importRenpy = () => chooseAndImportStory(RENPY_ACCEPT);

  async function uploadChosen(): Promise<void> {
    const folder = [...store.currentPath];
    const files = await chooseFiles({ multiple: true });
    if (files.length > 0) await uploadInto(folder, files);
  }

  /** Stores what the system dropped into `folder`, folders recreated under their own names. */
  async function dropFromSystem(items: readonly DroppedItem[], folder: ProjectPath): Promise<void> {
    await attempt(async () => {
      const contents = await readDroppedItems(items);
      for (const path of contents.folders) await store.createFolder([...folder, ...path]);
      for (const { folder: inner, file } of contents.files) await store.uploadFile([...folder, ...inner], file);
      if (contents.folders.length > 0) await tree.refresh(folder);
      if (contents.skipped.length > 0) {
        await dialog.showWarningDialog(t('fileManager.dialog.droppedSkipped'), t('fileManager.dialog.droppedSkippedMsg', { names: contents.skipped.join(', ') }));
      }
    });
  }

  function startDrag(entry: FileEntry): FileEntry[] {
    dragged.value = draggedEntries(entry, selectedEntries.value);
    return dragged.value;
  }

  function endDrag(): void {
    dragged.value = [];
  }

  async function dropDragged(folder: ProjectPath): Promise<void> {
    const moving = filesToMove(dragged.value, folder);
    endDrag();
    if (moving.length === 0) return;
    await attempt(() => store.moveEntries(moving, folder));
    clearSelection();
  }

  function toggleHiddenFiles(): void {
    preferences.fileManagerShowHiddenFiles = !preferences.fileManagerShowHiddenFiles;
  }

  return {
    store,
    preferences,
    tree,
    viewMode,
    filter,
    sortKey,
    ascending,
    selectedIds,
    selectedEntries,
    shownEntries,
    dragged,
    backEnabled,
    forwardEnabled,
    documentKinds,
    canOpenLocation: () => isDesktopApp() && typeof store.activeBackend?.getAbsolutePath === 'function',
    select,
    setSelection,
    clearSelection,
    goTo,
    back: () => go(-1),
    forward: () => go(1),
    showRoot,
    openEntry,
    editAsText,
    openLocation,
    rename,
    newFolder,
    newDocument,
    deleteEntries,
    download,
    duplicate,
    exportPack,
    uploadChosen,
    dropFromSystem,
    startDrag,
    endDrag,
    dropDragged,
    toggleHiddenFiles,
    importTwine,
    importRenpy,
  };
}

export type FileManagerState = ReturnType<typeof useFileManager>;
