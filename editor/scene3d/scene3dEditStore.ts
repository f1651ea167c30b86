// The 3D scene being edited, a held document whose draft is kept so that an open 3D scene and
// its unsaved edits survive a reload. The draft names the project and the file it belongs to:
// it is held for a file only in that project, so a reload into another project reads the file
// instead, and a file that could not be read is written from the stand-in shown only once the
// author chose to replace it.
import { defineStore } from 'pinia';
import { ref } from 'vue';
import { draftInStorage, recordParts, type DraftSplit } from '../shell/draftStorage';
import { draftBaseOf } from '../document';
import { treeSnapshots, useHeldDocument } from '../document';
import { sceneProjectAccess } from '../scene/sceneProjectAccess';
import { createScene3DRoot, parseScene3DFile, serializeScene3DFile } from './scene3dFile';
import { ROOT_ID_3D, type Scene3DFileMeta, type SceneNode3D } from './scene3dTypes';

export type TransformMode3D = 'translate' | 'rotate' | 'scale';
export type Scene3DReadOutcome = { text: string } | { missing: true } | { error: string };
export type Scene3DStoreResult = { ok: true } | { ok: false; error: string };
export type Scene3DSaveText = { ok: true; text: string } | { ok: false; error: string };

function emptyFileMeta(): Scene3DFileMeta {
  return { version: 1, name: '', description: '' };
}

// The kept draft holds the tree as one part per node, taken from the document kit's node
// records: a record is built again only for the nodes an edit changed, and an unchanged record
// keeps its part, so keeping a large scene writes what changed since the last write.
const draftRecords = treeSnapshots('children');
const draftPart = recordParts('children');
const sceneRootSplit: DraftSplit = { at: 'children', parts: (root) => draftPart(draftRecords.take(root)) };

export const useScene3dEditStore = defineStore('scene3dEdit', () => {
  const held = useHeldDocument<SceneNode3D, Scene3DFileMeta>({
    createRoot: createScene3DRoot, emptyMeta: emptyFileMeta, projectId: () => sceneProjectAccess().projectId(),
  });
  const { editingScenePath, editingProjectId, loadError, fileBase, sceneRoot, fileMeta } = held;
  const selectedId = ref<string | null>(ROOT_ID_3D);
  const transformMode = ref<TransformMode3D>('translate');

  /** Takes the outcome of reading `path`: a missing file opens empty, an unreadable one as an empty stand-in. */
  function load(path: readonly string[], outcome: Scene3DReadOutcome): Scene3DStoreResult {
    editingScenePath.value = [...path];
    editingProjectId.value = sceneProjectAccess().projectId();
    loadError.value = null;
    fileBase.value = 'error' in outcome ? null : draftBaseOf('text' in outcome ? outcome.text : null);
    held.editedAt.value = null;
    selectedId.value = ROOT_ID_3D;
    sceneRoot.value = createScene3DRoot();
    fileMeta.value = emptyFileMeta();
    if ('missing' in outcome) return { ok: true };
    const parsed = 'text' in outcome ? parseScene3DFile(outcome.text) : { ok: false as const, error: outcome.error };
    if (!parsed.ok) {
      loadError.value = parsed.error;
      console.warn(`scene3dEditStore: could not read "${path.join('/')}"; it opens empty:`, parsed.error);
      return { ok: false, error: parsed.error };
    }
    const { root, ...meta } = parsed.file;
    sceneRoot.value = root;
    fileMeta.value = meta;
    return { ok: true };
  }

  /** The file text to write to `path` of the open project, or why writing it there is refused. */
  function saveText(path: readonly string[]): Scene3DSaveText {
    const refusal = held.saveRefusal(path, '3D scene');
    if (refusal !== null) return { ok: false, error: refusal };
    return { ok: true, text: serializeScene3DFile({ ...fileMeta.value, root: sceneRoot.value }) };
  }

  return { ...held, selectedId, transformMode, load, saveText };
}, {
  persist: {
    omit: [],
    document: (state) => (Array.isArray(state.editingScenePath) ? state.editingScenePath.join('/') : null),
    draft: {
      members: ['editingScenePath', 'editingProjectId', 'loadError', 'fileBase', 'editedAt', 'savedRevision', 'sceneRoot', 'fileMeta'],
      revision: 'revision',
      kept: draftInStorage({ sceneRoot: sceneRootSplit }),
    },
  },
});
