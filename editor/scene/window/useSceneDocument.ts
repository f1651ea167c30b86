// Opening, restoring and saving the scene file of the editor window, over the `sceneEdit`
// store. The store persists itself, so a scene open at a reload comes back with its edits;
// a confirmed discard and the unloading of the project drop what it held.
import { ref, type Ref } from 'vue';
import { useI18n } from 'vue-i18n';
import { useProjectStore } from '../../project/store';
import { draftBaseOf } from '../../document';
import { readDocumentText, type DocumentReadOutcome } from '../../document';
import { keepsDraft } from '../../document';
import { useDialog } from '../../shell/useDialog';
import { useDocumentSave } from '../../document';
import { useSceneEditStore } from '../sceneEditStore';
import { pathSegments } from '../sceneProjectAccess';
import { walkTree } from '../sceneTree';
import { ROOT_ID } from '../sceneTypes';
import { useCanvasSize } from '../useCanvasSize';
import { sceneInstanceCache, useSceneInstances } from '../useSceneInstances';
import { clearSceneVarDefsCache } from '../useSceneVars';
import { useTreeExpansion } from '../../shell/widgets';
import { dropSceneOnProjectUnload } from './sceneSessionHooks';

export interface SceneDocumentOptions {
  path: () => string[];
  /** Fits the canvas to its area once the scene is in. */
  fitToView: () => void;
  /** Forgets the undo steps of the scene before. */
  resetHistory: () => void;
  /** Tells the undo history that the scene as it is now is the file's. */
  markHistorySaved: () => void;
}

export function useSceneDocument(options: SceneDocumentOptions) {
  dropSceneOnProjectUnload();
  const { t } = useI18n();
  const project = useProjectStore();
  const store = useSceneEditStore();
  const dialogs = useDialog();
  const instances = useSceneInstances();
  const { canvasW, canvasH } = useCanvasSize();
  const { expandedIds, collapseAll } = useTreeExpansion('scene', ROOT_ID);
  const saving = ref(false);
  /** While set, changes of the tree are the loading itself, not edits. */
  const loading: Ref<boolean> = ref(false);

  const fileName = () => options.path().join('/');

  function expandAll(): void {
    walkTree(store.sceneRoot, (node) => expandedIds.add(node.id));
  }

  function clearCaches(): void {
    sceneInstanceCache.clear();
    clearSceneVarDefsCache();
  }

  async function readDisplaySize(): Promise<void> {
    canvasW.value = Number(await project.readProjectSettings('display.width', 1280)) || 1280;
    canvasH.value = Number(await project.readProjectSettings('display.height', 720)) || 720;
  }

  function cacheRefImage(): void {
    const path = store.fileMeta.refImage.path;
    if (path) void instances.cacheImageUrl(path);
  }

  async function nextFrame(): Promise<void> {
    await new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
  }

  /** True when the held scene would write exactly what the file reads now. */
  function matchesFile(disk: DocumentReadOutcome): boolean {
    const text = store.saveText(options.path());
    return 'text' in disk && text.ok && text.text === disk.text;
  }

  async function restore(disk: DocumentReadOutcome): Promise<void> {
    clearCaches();
    expandAll();
    cacheRefImage();
    void instances.resolveImageNodes(store.sceneRoot);
    // The kept scene is as dirty as it was kept: clean when it is what the file holds.
    if (store.isDirty && !matchesFile(disk)) store.markUnsaved();
    else store.markSaved();
    loading.value = true;
    await store.whileLoading(() => instances.refitSceneInstances(store.sceneRoot));
    await nextFrame();
    loading.value = false;
    options.fitToView();
    options.resetHistory();
  }

  async function load(path: string[], read?: DocumentReadOutcome): Promise<void> {
    loading.value = true;
    const result = await store.whileLoading(async () => {
      store.beginLoad();
      // What was held before is let go: the scene coming in, its instances sized to their
      // scenes, is what the file holds.
      store.markSaved();
      collapseAll();
      clearCaches();
      const outcome = read ?? await readDocumentText(project.activeBackend, path);
      const loaded = store.finishLoad(path, outcome);
      if (loaded.ok) {
        expandAll();
        cacheRefImage();
        void instances.resolveImageNodes(store.sceneRoot);
        await instances.refitSceneInstances(store.sceneRoot);
      }
      return loaded;
    });
    options.fitToView();
    await nextFrame();
    loading.value = false;
    options.resetHistory();
    if (!result.ok) {
      await dialogs.showErrorDialog(t('sceneEditor.dialog.openFailedTitle'), t('sceneEditor.dialog.fileUnreadable', { name: path.join('/'), error: result.error }));
    }
  }

  async function open(): Promise<void> {
    await readDisplaySize();
    const path = options.path();
    if (!store.holdsScene(path)) {
      await load(path);
      return;
    }
    // The kept scene comes back only over the file it started from, or by the author's choice.
    const disk = await readDocumentText(project.activeBackend, path);
    if (await keepsDraft(project.activeBackend, path, { base: store.fileBase, dirty: store.isDirty, editedAt: store.editedAt }, disk)) {
      if ('text' in disk) store.takeFileBase(draftBaseOf(disk.text));
      await restore(disk);
    } else {
      await load(path, disk);
    }
  }

  /** Drops the held scene after the author chose to discard it, so nothing brings it back. */
  async function forget(): Promise<void> {
    loading.value = true;
    await store.whileLoading(async () => {
      store.beginLoad();
      store.markSaved();
    });
    loading.value = false;
  }

  async function syncRegistry(): Promise<void> {
    const meta = project.getFileMeta(fileName());
    const subScene = Boolean(store.sceneRoot.props.subScene);
    if (meta && meta.props.subScene !== subScene) {
      await project.updateMeta({ ...meta, props: { ...meta.props, subScene } });
    }
  }

  async function writeSharedDraft(): Promise<void> {
    const ref = store.sceneRoot.props.scriptRef;
    // Only a draft that was read is written: one that could not be read never replaces its file.
    const draft = store.sharedScriptToSave();
    if (typeof ref === 'string' && ref !== '' && draft !== null) await project.saveFile(pathSegments(ref), draft);
  }

  const writer = useDocumentSave({
    serialize: () => {
      const text = store.saveText(options.path());
      if (!text.ok) throw new Error(text.error);
      return text.text;
    },
    write: async (text) => {
      await project.saveFile(options.path(), text);
      store.takeFileBase(draftBaseOf(text));
      await syncRegistry();
      await writeSharedDraft();
    },
    markClean: () => {
      store.markSaved();
      options.markHistorySaved();
    },
    unreadable: { error: () => store.loadError, replace: () => store.replaceUnreadable() },
  });

  async function save(): Promise<void> {
    if (!store.isDirty || saving.value) return;
    saving.value = true;
    const outcome = await writer.save();
    saving.value = false;
    if (outcome === 'failed') {
      console.error(`sceneEditor: saving "${fileName()}" failed:`, writer.errorMessage.value);
      await dialogs.showErrorDialog(t('sceneEditor.dialog.saveFailedTitle'), t('sceneEditor.dialog.saveFailed', { name: fileName(), error: writer.errorMessage.value }));
    }
  }

  return { saving, loading, saveStatus: writer.status, open, load, forget, save };
}
