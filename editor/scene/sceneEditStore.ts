// The 2D scene being edited, a held document whose draft is kept so that an open scene and its
// unsaved edits survive a reload of the editor. The draft names the project and the file it
// belongs to: it is restored only into the same file of the same project, and a file that
// could not be read when it was opened is written from the empty stand-in shown for it only
// once the author chose to replace it.

import { defineStore } from 'pinia';
import { ref, toRaw, watch } from 'vue';
import { draftInStorage, recordParts, type DraftSplit } from '../shell/draftStorage';
import { draftBaseOf } from '../document';
import { useHeldDocument } from '../document';
import { createSceneRoot, parseSceneFile, serializeSceneFile } from './sceneFile';
import { applySceneMigrations } from './sceneMigrations';
import { sceneProjectAccess } from './sceneProjectAccess';
import { sceneSnapshots } from './sceneSnapshots';
import { sceneText } from './sceneTexts';
import { ROOT_ID, type SceneNode } from './sceneTypes';

export interface SceneFileMeta {
  version: number;
  name: string;
  description: string;
  refImage: { path: string };
}

export interface ScriptGraphView { panX: number; panY: number; zoom: number }
export interface ScriptEditorPosition { cursor: number; scrollTop: number }

/** What reading a scene file gave: its text, no file at all, or a failure to read it. */
export type SceneReadOutcome = { text: string } | { missing: true } | { error: string };

/**
 * What the shared script draft stands for: the file's text (edited or not), no file yet (an
 * empty draft that is written only once the author types), or a file that exists but could
 * not be read (an empty stand-in that is never written over it).
 */
export type SharedScriptStatus = 'file' | 'missing' | 'unreadable';

export type SceneStoreResult = { ok: true } | { ok: false; error: string };
export type SceneSaveText = { ok: true; text: string } | { ok: false; error: string };

function emptyFileMeta(): SceneFileMeta {
  return { version: 1, name: '', description: '', refImage: { path: '' } };
}

/** Copies a loaded root onto the edited one, each field with its default when missing. */
function assignRoot(target: SceneNode, loaded: SceneNode): void {
  const pick = <T>(value: unknown, fallback: T, test: (v: unknown) => boolean): T => (test(value) ? (value as T) : fallback);
  const isNumber = (v: unknown) => typeof v === 'number' && Number.isFinite(v);
  const isBool = (v: unknown) => typeof v === 'boolean';
  Object.assign(target, {
    id: pick(loaded.id, ROOT_ID, (v) => typeof v === 'string' && v !== ''),
    name: pick(loaded.name, sceneText('sceneEditor.sceneName', 'Scene'), (v) => typeof v === 'string'),
    type: 'container',
    visible: pick(loaded.visible, true, isBool),
    userSelect: pick(loaded.userSelect, true, isBool),
    x: pick(loaded.x, 0, isNumber),
    y: pick(loaded.y, 0, isNumber),
    // A stored stage size is kept: it is the base of the top level's percentages when the
    // scene is instanced elsewhere, and replacing it would change those scenes.
    w: pick(loaded.w, 1280, (v) => isNumber(v) && (v as number) > 0),
    h: pick(loaded.h, 720, (v) => isNumber(v) && (v as number) > 0),
    rotation: pick(loaded.rotation, 0, isNumber),
    opacity: pick(loaded.opacity, 1, isNumber),
    zIndex: pick(loaded.zIndex, 0, isNumber),
    props: loaded.props,
    children: loaded.children,
  });
  for (const key of ['scaleX', 'scaleY', 'skewX', 'skewY', 'originX', 'originY'] as const) {
    if (isNumber(loaded[key])) target[key] = loaded[key];
  }
}

// The kept draft holds the tree as one part per node, taken from the undo snapshots' node
// records: a record is built again only for the nodes an edit changed, and an unchanged record
// keeps its part, so keeping a large scene writes what changed since the last write.
const draftRecords = sceneSnapshots();
const draftPart = recordParts('children');
const sceneRootSplit: DraftSplit = { at: 'children', parts: (root) => draftPart(draftRecords.take(root)) };

export const useSceneEditStore = defineStore('sceneEdit', () => {
  const held = useHeldDocument({ createRoot: createSceneRoot, emptyMeta: emptyFileMeta, projectId: () => sceneProjectAccess().projectId() });
  const { editingScenePath, editingProjectId, loadError, fileBase, sceneRoot, fileMeta } = held;
  const selectedId = ref<string | null>(ROOT_ID);
  const showScript = ref(false);
  const showScriptGraph = ref(false);
  const sharedScriptDraft = ref<string | null>(null);
  const sharedScriptStatus = ref<SharedScriptStatus>('file');
  /** Why the shared script could not be read, while its status is "unreadable". */
  const sharedScriptError = ref<string | null>(null);
  const scriptGraphView = ref<ScriptGraphView>({ panX: 0, panY: 0, zoom: 1 });
  const scriptEditorPosition = ref<ScriptEditorPosition | null>(null);

  // The script editor and the script graph editor take the canvas's place one at a time.
  watch(showScript, (shown) => {
    if (shown) showScriptGraph.value = false;
  }, { flush: 'sync' });
  watch(showScriptGraph, (shown) => {
    if (shown) showScript.value = false;
  }, { flush: 'sync' });

  /** Empties the edited scene in place before a file is read into it. */
  function beginLoad(): void {
    const root = sceneRoot.value as unknown as Record<string, unknown>;
    for (const key of Object.keys(root)) delete root[key];
    Object.assign(root, createSceneRoot());
    fileMeta.value = emptyFileMeta();
    selectedId.value = ROOT_ID;
    editingScenePath.value = null;
    editingProjectId.value = null;
    loadError.value = null;
    fileBase.value = null;
    held.editedAt.value = null;
    resetSharedScript();
  }

  /**
   * Takes the outcome of reading the file at `path` into the scene emptied by `beginLoad`.
   * A missing file opens as an empty scene that a save creates. A file that cannot be read
   * or parsed opens as an empty stand-in: the error comes back for the caller to show.
   */
  function finishLoad(path: readonly string[], outcome: SceneReadOutcome): SceneStoreResult {
    editingScenePath.value = [...path];
    editingProjectId.value = sceneProjectAccess().projectId();
    fileBase.value = 'error' in outcome ? null : draftBaseOf('text' in outcome ? outcome.text : null);
    if ('missing' in outcome) return { ok: true };
    const parsed = 'text' in outcome ? parseSceneFile(outcome.text) : { ok: false as const, error: outcome.error };
    if (!parsed.ok) {
      loadError.value = parsed.error;
      console.warn(`sceneEditStore: could not read "${path.join('/')}"; it opens empty:`, parsed.error);
      return { ok: false, error: parsed.error };
    }
    const { file } = parsed;
    fileMeta.value = {
      version: file.version,
      name: file.name,
      description: file.description,
      refImage: { path: file.refImage?.path ?? '' },
    };
    assignRoot(sceneRoot.value, file.root);
    // On the plain tree: nothing has read the nodes just taken in yet, and through the proxy
    // each default filled into each node of a large scene would be a change of its own.
    applySceneMigrations(toRaw(sceneRoot.value));
    return { ok: true };
  }

  /** Takes the outcome of reading the shared script named by the root. */
  function takeSharedScript(outcome: SceneReadOutcome): void {
    if ('text' in outcome) {
      sharedScriptDraft.value = outcome.text;
      sharedScriptStatus.value = 'file';
      sharedScriptError.value = null;
    } else if ('missing' in outcome) {
      sharedScriptDraft.value = '';
      sharedScriptStatus.value = 'missing';
      sharedScriptError.value = null;
    } else {
      sharedScriptDraft.value = '';
      sharedScriptStatus.value = 'unreadable';
      sharedScriptError.value = outcome.error;
      console.warn('sceneEditStore: the shared script could not be read; it is shown read-only:', outcome.error);
    }
  }

  /** Replaces the shared draft's text; refused (false) while the file could not be read. */
  function editSharedScript(text: string): boolean {
    if (sharedScriptDraft.value === null || sharedScriptStatus.value === 'unreadable') return false;
    sharedScriptDraft.value = text;
    sharedScriptStatus.value = 'file';
    held.changed();
    return true;
  }

  /** The shared draft to write with the scene, or null when there is nothing to write. */
  function sharedScriptToSave(): string | null {
    return sharedScriptStatus.value === 'file' ? sharedScriptDraft.value : null;
  }

  /** Forgets the shared draft, so the next use reads the named file again. */
  function resetSharedScript(): void {
    sharedScriptDraft.value = null;
    sharedScriptStatus.value = 'file';
    sharedScriptError.value = null;
  }

  /** Whether the edited scene may be written to `path` of the open project. */
  function canSave(path: readonly string[]): boolean {
    return saveText(path).ok;
  }

  /** The file text to write to `path`, or why writing it there is refused. */
  function saveText(path: readonly string[]): SceneSaveText {
    const refusal = held.saveRefusal(path, 'scene');
    if (refusal !== null) return { ok: false, error: refusal };
    // The tree is written from the plain records beneath Vue's proxies, which hold the same
    // fields: through the proxies every field read is trapped and tracked, and a scene of
    // thousands of nodes took a good part of a second to write, at each save twice.
    return { ok: true, text: serializeSceneFile({ ...fileMeta.value, root: toRaw(sceneRoot.value) }) };
  }

  return {
    ...held,
    selectedId,
    showScript,
    showScriptGraph,
    sharedScriptDraft,
    sharedScriptStatus,
    sharedScriptError,
    scriptGraphView,
    scriptEditorPosition,
    beginLoad,
    finishLoad,
    takeSharedScript,
    editSharedScript,
    sharedScriptToSave,
    resetSharedScript,
    canSave,
    saveText,
  };
}, {
  persist: {
    omit: [],
    document: (state) => (Array.isArray(state.editingScenePath) ? state.editingScenePath.join('/') : null),
    draft: {
      members: [
        'editingScenePath', 'editingProjectId', 'loadError', 'fileBase', 'editedAt', 'savedRevision', 'sceneRoot', 'fileMeta',
        'sharedScriptDraft', 'sharedScriptStatus', 'sharedScriptError',
      ],
      revision: 'revision',
      kept: draftInStorage({ sceneRoot: sceneRootSplit }),
    },
  },
});
