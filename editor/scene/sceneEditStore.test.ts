// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApp, nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { createStorePersistence, flushStorePersistence } from '../shell/storePersistence';
import { readKeptDraft } from '../shell/draftStorage';
import { serializeSceneFile } from './sceneFile';
import { useSceneEditStore } from './sceneEditStore';
import { setSceneProjectAccess } from './sceneProjectAccess';
import { fixtureNode, memoryProject, sceneWith, type MemoryProject } from './testing/memoryProject';
import { countingStorage } from '../../tests/support/countingStorage';
import { keepDraftAsOneEntry } from '../../tests/support/oneEntryDraft';

const PATH = ['assets', 'scenes', 'intro.kvsc'];
const OTHER = ['assets', 'scenes', 'menu.kvsc'];

let project: MemoryProject;

function reloadEditor(storage?: () => Storage) {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence(storage));
  createApp({}).use(pinia);
  setActivePinia(pinia);
  return useSceneEditStore();
}

function openText(store: ReturnType<typeof useSceneEditStore>, path: string[], text: string) {
  store.beginLoad();
  return store.finishLoad(path, { text });
}

const goodFile = JSON.stringify(sceneWith([fixtureNode('text', 'tex-1', { props: { content: 'Hello' } })], { bgColor: 'red' }));

beforeEach(() => {
  // A store of the last test may still hold a write back; it lands before the slate is wiped.
  flushStorePersistence();
  localStorage.clear();
  project = memoryProject({}, 'project-a');
  setSceneProjectAccess(project);
});

afterEach(() => {
  setSceneProjectAccess(null);
  vi.restoreAllMocks();
});

describe('scene edit store', () => {
  it('starts with an empty scene and the root selected', () => {
    const store = reloadEditor();
    expect(store.$id).toBe('sceneEdit');
    expect(store.editingScenePath).toBeNull();
    expect(store.selectedId).toBe('__root__');
    expect(store.sceneRoot).toMatchObject({ id: '__root__', name: 'Scene', type: 'container', w: 1280, h: 720, children: [] });
    expect(store.fileMeta).toEqual({ version: 1, name: '', description: '', refImage: { path: '' } });
    expect(store.scriptGraphView).toEqual({ panX: 0, panY: 0, zoom: 1 });
  });

  it('shows the script editor and the script graph editor one at a time', () => {
    const store = reloadEditor();
    store.showScript = true;
    store.showScriptGraph = true;
    expect([store.showScript, store.showScriptGraph]).toEqual([false, true]);
    store.showScript = true;
    expect([store.showScript, store.showScriptGraph]).toEqual([true, false]);
  });

  it('loads a file into the same root object and migrates it', () => {
    const store = reloadEditor();
    const root = store.sceneRoot;
    const old = sceneWith([fixtureNode('nineslice', 'nin-1')]) as { root: { w: number; h: number } };
    old.root.w = 1920;
    old.root.h = 1080;
    expect(openText(store, PATH, JSON.stringify(old))).toEqual({ ok: true });
    expect(store.sceneRoot).toBe(root);
    expect(store.sceneRoot.children[0]).toMatchObject({ type: 'image', scaleX: 1, originX: 50, props: { nineslice: true } });
    expect(store.sceneRoot).toMatchObject({ w: 1920, h: 1080, scaleX: 1 });
    expect(store.fileMeta.refImage).toEqual({ path: '' });
    expect(store.isDirty).toBe(false);
    expect(store.holdsScene(PATH)).toBe(true);
  });

  it('writes the file fields in their order, then the root', () => {
    const store = reloadEditor();
    openText(store, PATH, goodFile);
    const saved = store.saveText(PATH);
    if (!saved.ok) throw new Error(saved.error);
    expect(Object.keys(JSON.parse(saved.text))).toEqual(['version', 'name', 'description', 'refImage', 'root']);
    expect(saved.text).toContain('\n  "version": 1');
  });

  it('writes the tree as it reads through the store after edits that add, change and move nodes', () => {
    const store = reloadEditor();
    openText(store, PATH, goodFile);
    store.sceneRoot.children.push(fixtureNode('text', 'tex-2', { props: { content: 'Added' } }));
    store.sceneRoot.children[1].props.content = 'Changed';
    store.sceneRoot.children.unshift(store.sceneRoot.children.pop()!);
    store.sceneRoot.children[0].children.push(store.sceneRoot.children[1]);
    store.sceneRoot.props = { ...store.sceneRoot.props, bgColor: 'blue' };
    const saved = store.saveText(PATH);
    if (!saved.ok) throw new Error(saved.error);
    expect(saved.text).toBe(serializeSceneFile({ ...store.fileMeta, root: store.sceneRoot }));
    expect(JSON.parse(saved.text).root.children[0].children[0].id).toBe('tex-1');
  });

  it('keeps the tree, its unsaved edits and the dirty flag across a reload of the editor', async () => {
    const first = reloadEditor();
    openText(first, PATH, goodFile);
    await first.markSavedWhenCounted();
    first.sceneRoot.children[0].props.content = 'Edited';
    first.selectedId = 'tex-1';
    await nextTick();

    const second = reloadEditor();
    expect(second.holdsScene(PATH)).toBe(true);
    expect(second.isDirty).toBe(true);
    expect(second.selectedId).toBe('tex-1');
    expect(second.sceneRoot.children[0].props.content).toBe('Edited');
  });

  it('keeps as its draft the tree as it is after each edit, built from the records of what changed', async () => {
    const store = reloadEditor();
    openText(store, PATH, goodFile);
    await store.markSavedWhenCounted();
    const kept = () => {
      flushStorePersistence();
      return readKeptDraft(localStorage, 'sceneEdit')?.members?.sceneRoot;
    };
    const edits: Array<() => void> = [
      () => { store.sceneRoot.children[0].props.content = 'First'; },
      () => { store.sceneRoot.children.push({ ...store.sceneRoot.children[0], id: 'tex-2', props: { content: 'Second' }, children: [] }); },
      () => { store.sceneRoot.children[1].x = 77; },
      () => { store.sceneRoot.children.splice(0, 1); },
    ];
    for (const edit of edits) {
      edit();
      await nextTick();
      expect(kept()).toEqual(JSON.parse(JSON.stringify(store.sceneRoot)));
    }
  });

  it('reads back a draft kept as one entry, the tree inside it, as drafts were kept before, and keeps it per node after', async () => {
    const first = reloadEditor();
    openText(first, PATH, goodFile);
    await first.markSavedWhenCounted();
    first.sceneRoot.children[0].props.content = 'Kept whole';
    await nextTick();
    flushStorePersistence();
    keepDraftAsOneEntry(localStorage, 'sceneEdit');

    const second = reloadEditor();
    expect(second.holdsScene(PATH)).toBe(true);
    expect(second.isDirty).toBe(true);
    expect(second.sceneRoot.children[0].props.content).toBe('Kept whole');
    await nextTick();
    second.sceneRoot.children[0].x = 12;
    await nextTick();
    flushStorePersistence();
    expect(JSON.parse(localStorage.getItem('sceneEdit.draft') ?? '{}')).not.toHaveProperty('sceneRoot');
    expect(readKeptDraft(localStorage, 'sceneEdit')?.members?.sceneRoot).toEqual(JSON.parse(JSON.stringify(second.sceneRoot)));
  });

  it('writes about as much for one edit of a node in a scene of 3,000 nodes as in one of 100', async () => {
    const writtenByOneEdit = async (count: number) => {
      flushStorePersistence();
      localStorage.clear();
      const counted = countingStorage(localStorage);
      const store = reloadEditor(() => counted.storage);
      // Groups of ten below the root, as a large scene has them.
      const groups = Array.from({ length: count / 10 }, (_, group) => fixtureNode('container', `con-${group}`, {
        children: Array.from({ length: 9 }, (_, index) => fixtureNode('text', `tex-${group}-${index}`, { props: { content: `Line ${index}` } })),
      }));
      openText(store, PATH, JSON.stringify(sceneWith(groups)));
      await store.markSavedWhenCounted();
      flushStorePersistence();
      counted.restart();
      store.sceneRoot.children[groups.length >> 1].children[4].x += 1;
      await nextTick();
      flushStorePersistence();
      expect(readKeptDraft(localStorage, 'sceneEdit')?.members?.sceneRoot).toEqual(JSON.parse(JSON.stringify(store.sceneRoot)));
      return counted.written();
    };
    const small = await writtenByOneEdit(100);
    const large = await writtenByOneEdit(3000);
    expect(small).toBeGreaterThan(0);
    expect(large).toBeLessThanOrEqual(small * 2);
  });

  it('opens a missing file as an empty scene that a save creates', () => {
    const store = reloadEditor();
    store.beginLoad();
    expect(store.finishLoad(PATH, { missing: true })).toEqual({ ok: true });
    expect(store.sceneRoot.children).toEqual([]);
    expect(store.canSave(PATH)).toBe(true);
  });
});

describe('a saved scene belongs to its project and file', () => {
  it('is not restored into the same path of another project, nor saved there', async () => {
    const first = reloadEditor();
    openText(first, PATH, goodFile);
    first.sceneRoot.children[0].props.content = 'Unsaved in A';
    await nextTick();

    project.id = 'project-b';
    const second = reloadEditor();
    expect(second.holdsScene(PATH)).toBe(false);
    expect(second.canSave(PATH)).toBe(false);
    expect(second.saveText(PATH)).toEqual({ ok: false, error: 'the scene being edited belongs to another project' });

    // Back in the first project the unsaved edits are still there.
    project.id = 'project-a';
    const third = reloadEditor();
    expect(third.holdsScene(PATH)).toBe(true);
    expect(third.sceneRoot.children[0].props.content).toBe('Unsaved in A');
  });

  it('is not saved over another file of the same project', () => {
    const store = reloadEditor();
    openText(store, PATH, goodFile);
    expect(store.holdsScene(OTHER)).toBe(false);
    expect(store.canSave(OTHER)).toBe(false);
  });

  it('is never restored from a state saved before it named its project', () => {
    localStorage.setItem('sceneEdit', JSON.stringify({ editingScenePath: PATH, isDirty: true }));
    const store = reloadEditor();
    expect(store.holdsScene(PATH)).toBe(false);
    expect(store.canSave(PATH)).toBe(false);
  });
});

describe('a scene file that cannot be read', () => {
  it.each([
    ['text that is not JSON', { text: '{"version": 1, "root": ' }],
    ['JSON that is not a scene', { text: '[1, 2]' }],
    ['a failed read', { error: 'permission denied' }],
  ])('%s is reported, shown empty and never saved over', async (_name, outcome) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const store = reloadEditor();
    store.beginLoad();
    const result = store.finishLoad(PATH, outcome);
    expect(result.ok).toBe(false);
    expect(store.loadError).not.toBeNull();
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^sceneEditStore:/), expect.anything());
    expect(store.sceneRoot.children).toEqual([]);

    store.sceneRoot.children.push({ ...store.sceneRoot, id: 'con-1', children: [] });
    expect(store.canSave(PATH)).toBe(false);
    expect(store.saveText(PATH).ok).toBe(false);

    // Nor after a reload: the file is read again instead of the empty stand-in being restored.
    await nextTick();
    const reloaded = reloadEditor();
    expect(reloaded.holdsScene(PATH)).toBe(false);
    expect(reloaded.canSave(PATH)).toBe(false);
  });

  it('becomes editable once it reads correctly', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const store = reloadEditor();
    openText(store, PATH, 'not json');
    expect(openText(store, PATH, goodFile)).toEqual({ ok: true });
    expect(store.loadError).toBeNull();
    expect(store.canSave(PATH)).toBe(true);
  });
  it('counts each tick of edits to the scene or its file fields once, and nothing else', async () => {
    const store = reloadEditor();
    openText(store, PATH, goodFile);
    await nextTick();
    const start = store.revision;
    const text = store.sceneRoot.children[0];
    text.x = 5;
    text.props.content = 'Bye';
    store.sceneRoot.children.push(fixtureNode('image', 'ima-2'));
    await nextTick();
    expect(store.revision).toBe(start + 1);
    store.fileMeta.refImage.path = 'assets/images/ref.png';
    await nextTick();
    expect(store.revision).toBe(start + 2);
    store.selectedId = 'ima-2';
    store.showScript = true;
    await nextTick();
    expect(store.revision).toBe(start + 2);
  });
});
