// What a store holding one open document file is made of (the 2D and 3D scene stores): the
// file and project it belongs to, why it could not be read, the file text it started from,
// its tree and file fields, and its edit revision, which counts every change of either
// through the tree's stamps. The store adds what is its own (selection, tools, parsing).
import { ref, watch, type Ref } from 'vue';
import type { DraftBase } from './draftBase';
import { useEditRevision } from './editRevision';
import { treeRevision } from './treeRevision';

export interface HeldDocumentOptions<Root extends object, Meta extends object> {
  createRoot(): Root;
  emptyMeta(): Meta;
  /** The open project's id, which the held file must belong to. */
  projectId(): string | null;
}

export function samePath(a: readonly string[] | null, b: readonly string[]): boolean {
  return a !== null && a.length === b.length && a.every((segment, i) => segment === b[i]);
}

export function useHeldDocument<Root extends object, Meta extends object>(options: HeldDocumentOptions<Root, Meta>) {
  const editingScenePath = ref<string[] | null>(null);
  /** The project that `editingScenePath` belongs to. */
  const editingProjectId = ref<string | null>(null);
  /** Why the open file could not be read; while set the document shown only stands in for it. */
  const loadError = ref<string | null>(null);
  /** The file text the held document started from, compared with the file when it is restored. */
  const fileBase = ref<DraftBase | null>(null);
  const sceneRoot = ref(options.createRoot()) as Ref<Root>;
  const fileMeta = ref(options.emptyMeta()) as Ref<Meta>;
  const edits = useEditRevision();

  // Every change of the tree or the file fields, whoever made it, is one change of the
  // revision; a burst in one tick counts once. The tree or the fields replaced whole are the
  // held document coming back (a restore from the kept draft), not an edit of it; nor is
  // what changes while the document is being read in (see `whileLoading`).
  const stamps = treeRevision();
  let seenRoot: object = sceneRoot.value;
  let seenMeta: object = fileMeta.value;
  let loads = 0;
  watch([() => stamps.stampOf(sceneRoot.value), fileMeta], () => {
    const replaced = seenRoot !== sceneRoot.value || seenMeta !== fileMeta.value;
    seenRoot = sceneRoot.value;
    seenMeta = fileMeta.value;
    if (!replaced && loads === 0) edits.changed();
  }, { deep: true });

  /**
   * Runs the reading in of the document: what `load` changes (the tree emptied and filled in
   * place, instances sized to their scenes) is the loading itself, not an edit, so the
   * document never looks dirty while it comes in, and a close asked meanwhile has no edit to
   * ask about. Its last changes are counted by a flush that runs before it hands back, so
   * they too are the loading's.
   */
  async function whileLoading<T>(load: () => Promise<T>): Promise<T> {
    loads += 1;
    try {
      return await load();
    } finally {
      loads -= 1;
    }
  }

  /** Records what the file now holds (just written, or chosen over the draft by the author). */
  function takeFileBase(base: DraftBase): void {
    fileBase.value = base;
  }

  /** The author chose to write the stand-in over the file that could not be read. */
  function replaceUnreadable(): void {
    loadError.value = null;
  }

  /** True when this file of the open project is held, read without error. */
  function holdsScene(path: readonly string[]): boolean {
    return loadError.value === null && editingProjectId.value === options.projectId() && samePath(editingScenePath.value, path);
  }

  /** Why the held document may not be written to `path`, or null when it may. */
  function saveRefusal(path: readonly string[], what: string): string | null {
    if (!samePath(editingScenePath.value, path)) return `the ${what} being edited is not "${path.join('/')}"`;
    if (editingProjectId.value !== options.projectId()) return `the ${what} being edited belongs to another project`;
    if (loadError.value !== null) return `the file could not be read when it was opened (${loadError.value}); saving would replace it`;
    return null;
  }

  return {
    editingScenePath, editingProjectId, loadError, fileBase, sceneRoot, fileMeta,
    ...edits, takeFileBase, holdsScene, saveRefusal, replaceUnreadable, whileLoading,
  };
}
