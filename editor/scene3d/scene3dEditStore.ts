// The 3D scene being edited, persisted whole so that an open 3D scene and its unsaved edits
// survive a reload. The saved state names the project and the file it belongs to: it is
// held for a file only in that project, so a reload into another project reads the file
// instead, and a file that could not be read is never written from the stand-in shown.
import { defineStore } from 'pinia';
import { ref } from 'vue';
import '../shell/storePersistence';
import { draftBaseOf, type DraftBase } from '../document';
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

function samePath(a: readonly string[] | null, b: readonly string[]): boolean {
  return a !== null && a.length === b.length && a.every((segment, i) => segment === b[i]);
}

export const useScene3dEditStore = defineStore('scene3dEdit', () => {
  const editingScenePath = ref<string[] | null>(null);
  /** The project that `editingScenePath` belongs to. */
  const editingProjectId = ref<string | null>(null);
  /** Why the open file could not be read; while set the scene is shown but never saved. */
  const loadError = ref<string | null>(null);
  const isDirty = ref(false);
  /** The file text the held scene started from, compared with the file when it is restored. */
  const fileBase = ref<DraftBase | null>(null);
  /** When the held scene was last edited (milliseconds), shown when its file changed meanwhile. */
  const editedAt = ref<number | null>(null);
  const selectedId = ref<string | null>(ROOT_ID_3D);
  const transformMode = ref<TransformMode3D>('translate');
  const sceneRoot = ref<SceneNode3D>(createScene3DRoot());
  const fileMeta = ref<Scene3DFileMeta>(emptyFileMeta());

  function markDirty(): void {
    isDirty.value = true;
    editedAt.value = Date.now();
  }

  /** Records what the file now holds (just written, or chosen over by the author). */
  function takeFileBase(base: DraftBase): void {
    fileBase.value = base;
  }

  /** True when the store holds this file of the open project, read without error. */
  function holdsScene(path: readonly string[]): boolean {
    return loadError.value === null
      && editingProjectId.value === sceneProjectAccess().projectId()
      && samePath(editingScenePath.value, path);
  }

  /** Takes the outcome of reading `path`: a missing file opens empty, an unreadable one read-only. */
  function load(path: readonly string[], outcome: Scene3DReadOutcome): Scene3DStoreResult {
    editingScenePath.value = [...path];
    editingProjectId.value = sceneProjectAccess().projectId();
    loadError.value = null;
    isDirty.value = false;
    fileBase.value = 'error' in outcome ? null : draftBaseOf('text' in outcome ? outcome.text : null);
    editedAt.value = null;
    selectedId.value = ROOT_ID_3D;
    sceneRoot.value = createScene3DRoot();
    fileMeta.value = emptyFileMeta();
    if ('missing' in outcome) return { ok: true };
    const parsed = 'text' in outcome ? parseScene3DFile(outcome.text) : { ok: false as const, error: outcome.error };
    if (!parsed.ok) {
      loadError.value = parsed.error;
      console.warn(`scene3dEditStore: could not read "${path.join('/')}"; it is open read-only:`, parsed.error);
      return { ok: false, error: parsed.error };
    }
    const { root, ...meta } = parsed.file;
    sceneRoot.value = root;
    fileMeta.value = meta;
    return { ok: true };
  }

  /** The file text to write to `path` of the open project, or why writing it there is refused. */
  function saveText(path: readonly string[]): Scene3DSaveText {
    if (!samePath(editingScenePath.value, path)) return { ok: false, error: `the 3D scene being edited is not "${path.join('/')}"` };
    if (editingProjectId.value !== sceneProjectAccess().projectId()) {
      return { ok: false, error: 'the 3D scene being edited belongs to another project' };
    }
    if (loadError.value !== null) {
      return { ok: false, error: `the file could not be read when it was opened (${loadError.value}); saving would replace it` };
    }
    return { ok: true, text: serializeScene3DFile({ ...fileMeta.value, root: sceneRoot.value }) };
  }

  return {
    editingScenePath, editingProjectId, loadError, isDirty, fileBase, editedAt, selectedId, transformMode, sceneRoot, fileMeta,
    markDirty, takeFileBase, holdsScene, load, saveText,
  };
}, { persist: { omit: [], document: (state) => (Array.isArray(state.editingScenePath) ? state.editingScenePath.join('/') : null) } });
