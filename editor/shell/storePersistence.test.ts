// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApp, isReactive, nextTick, ref, toRaw } from 'vue';
import { journalKey } from './draftEntries';
import { createPinia, defineStore, setActivePinia } from 'pinia';
import {
  createStorePersistence, draftKey, PERSIST_DELAY_MS, PERSIST_MAX_DELAY_MS, type DraftLostListener, type StorePersistOption,
} from './storePersistence';
import { draftInStorage, readKeptDraft, type DraftPart, type DraftSplit } from './draftStorage';

function defineSample(id: string, persist?: StorePersistOption) {
  return defineStore(id, () => {
    const kept = ref('initial');
    const other = ref(1);
    const list = ref<string[]>([]);
    return { kept, other, list };
  }, { persist });
}

function freshPinia(storage?: () => Storage, onDraftLost?: DraftLostListener) {
  const pinia = createPinia();
  pinia.use(createStorePersistence(storage, onDraftLost));
  // Pinia applies plugins only once it is installed into an application.
  createApp({}).use(pinia);
  setActivePinia(pinia);
}

// The store's change reaches the subscription on the next tick; the write follows the delay.
async function written(): Promise<void> {
  await nextTick();
  vi.advanceTimersByTime(PERSIST_DELAY_MS);
}

describe('store persistence', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
    freshPinia();
  });
  afterEach(() => vi.useRealTimers());

  it.each([
    ['whole state', true as StorePersistOption, { kept: 'changed', other: 2, list: ['a'] }],
    ['allow-list', { pick: ['kept'] } as StorePersistOption, { kept: 'changed' }],
    ['deny-list', { omit: ['other'] } as StorePersistOption, { kept: 'changed', list: ['a'] }],
  ])('saves the %s under the store id after a change', async (_name, persist, expected) => {
    const store = defineSample('sample', persist)();
    store.kept = 'changed';
    store.other = 2;
    store.list.push('a');
    await written();
    expect(JSON.parse(localStorage.getItem('sample') ?? 'null')).toEqual(expected);
  });

  it('merges the saved object back, cut by the same list, when the store is created', () => {
    localStorage.setItem('sample', JSON.stringify({ kept: 'saved', other: 9, gone: true }));
    const store = defineSample('sample', { pick: ['kept'] })();
    expect(store.kept).toBe('saved');
    expect(store.other).toBe(1);
    expect('gone' in store.$state).toBe(false);
  });

  it('survives a reload of the page', async () => {
    const first = defineSample('sample', { omit: ['other'] })();
    first.kept = 'edited';
    first.other = 5;
    await written();
    freshPinia();
    const second = defineSample('sample', { omit: ['other'] })();
    expect(second.kept).toBe('edited');
    expect(second.other).toBe(1);
  });

  it('starts from the initial state when the saved text is not JSON', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    localStorage.setItem('sample', '{broken');
    const store = defineSample('sample', true)();
    expect(store.kept).toBe('initial');
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^storePersistence:/));
    warn.mockRestore();
  });

  it('leaves stores that do not declare persistence alone', async () => {
    const store = defineSample('transient')();
    store.kept = 'changed';
    await written();
    expect(localStorage.getItem('transient')).toBeNull();
  });

  it('keeps working in memory when storage refuses the write', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const full = {
      getItem: () => null,
      setItem: () => { throw new DOMException('full', 'QuotaExceededError'); },
    } as unknown as Storage;
    freshPinia(() => full);
    const store = defineSample('sample', true)();
    store.kept = 'changed';
    await written();
    expect(store.kept).toBe('changed');
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^storePersistence: could not save "sample"/), expect.anything());
    warn.mockRestore();
  });

  it('writes a burst of changes once, after the changes pause', async () => {
    const setItem = vi.fn((id: string, text: string) => localStorage.setItem(id, text));
    freshPinia(() => ({ getItem: (id: string) => localStorage.getItem(id), setItem }) as unknown as Storage);
    const store = defineSample('sample', true)();
    for (let step = 0; step < 5; step++) {
      store.other = step + 10;
      await nextTick();
      vi.advanceTimersByTime(PERSIST_DELAY_MS / 2);
    }
    expect(setItem).not.toHaveBeenCalled();
    vi.advanceTimersByTime(PERSIST_DELAY_MS);
    expect(setItem).toHaveBeenCalledTimes(1);
    expect(JSON.parse(localStorage.getItem('sample') ?? 'null').other).toBe(14);
  });

  it('writes within the longest delay while changes keep coming', async () => {
    const store = defineSample('sample', true)();
    // Every change comes before the last one's delay is over, for longer than the longest delay.
    for (let step = 1; step * (PERSIST_DELAY_MS / 2) <= PERSIST_MAX_DELAY_MS + PERSIST_DELAY_MS; step++) {
      store.other = step;
      await nextTick();
      vi.advanceTimersByTime(PERSIST_DELAY_MS / 2);
    }
    expect(localStorage.getItem('sample')).not.toBeNull();
  });

  describe('a document kept as its own draft', () => {
    const defineDocumentStore = () => defineStore('document', () => {
      const doc = ref({ nodes: [{ x: 0 }] });
      const revision = ref(0);
      const note = ref({ text: 'a' });
      return { doc, revision, note };
    }, { persist: { omit: [], draft: { members: ['doc'], revision: 'revision', kept: draftInStorage() } } });
    const saved = () => JSON.parse(localStorage.getItem('document') ?? 'null');
    const draft = () => JSON.parse(localStorage.getItem(draftKey('document')) ?? 'null');
    const settled = async () => {
      await nextTick();
      vi.advanceTimersByTime(PERSIST_DELAY_MS);
    };

    it('is written when its revision moves on or it is replaced, and not walked for changes', async () => {
      const store = defineDocumentStore()();
      store.doc.nodes[0].x = 5;
      await settled();
      expect(draft()).toBeNull();
      store.revision += 1;
      await settled();
      expect(draft()).toEqual({ doc: { nodes: [{ x: 5 }] }, revision: 1 });
      store.doc = { nodes: [] };
      await settled();
      expect(draft().doc).toEqual({ nodes: [] });
      // The store's own entry never carries the document.
      store.note.text = 'b';
      await written();
      expect(saved()).toEqual({ note: { text: 'b' } });
    });

    it('is written once the input settles, never in the task of the change', async () => {
      const store = defineDocumentStore()();
      store.revision += 1;
      await nextTick();
      expect(draft()).toBeNull();
      for (let step = 0; step < 3; step++) {
        store.revision += 1;
        await nextTick();
      }
      await settled();
      expect(draft()).toMatchObject({ revision: 4 });
    });

    it('comes back whole after a reload, before the rest of the store', async () => {
      const first = defineDocumentStore()();
      first.doc.nodes.push({ x: 7 });
      first.revision += 1;
      first.note.text = 'kept';
      await settled();
      await written();
      freshPinia();
      const second = defineDocumentStore()();
      expect(second.doc).toEqual({ nodes: [{ x: 0 }, { x: 7 }] });
      expect(second.revision).toBe(1);
      expect(second.note.text).toBe('kept');
    });

    it('is taken from the store\'s own entry where it was kept before drafts had their own', () => {
      localStorage.setItem('document', JSON.stringify({ doc: { nodes: [{ x: 3 }] }, revision: 2, note: { text: 'old' } }));
      const store = defineDocumentStore()();
      expect(store.doc).toEqual({ nodes: [{ x: 3 }] });
      expect(store.revision).toBe(2);
      expect(store.note.text).toBe('old');
    });

    it('waits while a pointer is held down, and is written once it is released and the input settles', async () => {
      const store = defineDocumentStore()();
      window.dispatchEvent(new PointerEvent('pointerdown', { pointerId: 1 }));
      for (let step = 0; step < 12; step++) {
        store.revision += 1;
        await nextTick();
        vi.advanceTimersByTime(PERSIST_DELAY_MS);
      }
      // Longer than the longest delay, and nothing written within the gesture.
      expect(draft()).toBeNull();
      window.dispatchEvent(new PointerEvent('pointerup', { pointerId: 1 }));
      expect(draft()).toBeNull();
      vi.advanceTimersByTime(PERSIST_DELAY_MS);
      expect(draft()).toMatchObject({ revision: 12 });
    });

    it('is written at once when the page is left even while a pointer is held down', async () => {
      const store = defineDocumentStore()();
      window.dispatchEvent(new PointerEvent('pointerdown', { pointerId: 1 }));
      store.revision += 1;
      await settled();
      expect(draft()).toBeNull();
      window.dispatchEvent(new Event('pagehide'));
      expect(draft()).toMatchObject({ revision: 1 });
      window.dispatchEvent(new PointerEvent('pointerup', { pointerId: 1 }));
    });

    it('reads back a member kept inside the draft\'s own entry, as drafts were before their members had entries', () => {
      localStorage.setItem(draftKey('document'), JSON.stringify({ doc: { nodes: [{ x: 4 }] }, revision: 3 }));
      const store = defineDocumentStore()();
      expect(store.doc).toEqual({ nodes: [{ x: 4 }] });
      expect(store.revision).toBe(3);
    });

    it('is written at once when the page is left', async () => {
      const store = defineDocumentStore()();
      store.revision += 1;
      await nextTick();
      window.dispatchEvent(new Event('pagehide'));
      expect(draft()).toMatchObject({ revision: 1 });
    });
  });

  it.each(['pagehide', 'beforeunload'])('writes what is pending at once on %s', async (event) => {
    const store = defineSample('sample', true)();
    store.kept = 'last word';
    await nextTick();
    window.dispatchEvent(new Event(event));
    expect(JSON.parse(localStorage.getItem('sample') ?? 'null').kept).toBe('last word');
  });

  // The desktop host asks the page with this event and then destroys its window, with neither
  // pagehide nor beforeunload: a save just before the close must not leave the older draft.
  it('writes the pending store and draft at once when the desktop window is asked to close, and holds nothing', async () => {
    const store = defineSample('sample', true)();
    const useDocument = defineStore('closing', () => ({ doc: ref({ saved: false }), revision: ref(0) }), {
      persist: { omit: [], draft: { members: ['doc'], revision: 'revision', kept: draftInStorage() } },
    });
    const held = useDocument();
    store.kept = 'before the close';
    held.doc = { saved: true };
    held.revision += 1;
    await nextTick();
    const request = new Event('korvel-close-requested', { cancelable: true });
    expect(window.dispatchEvent(request)).toBe(true);
    expect(JSON.parse(localStorage.getItem('sample') ?? 'null').kept).toBe('before the close');
    expect(JSON.parse(localStorage.getItem(draftKey('closing')) ?? 'null')).toEqual({ doc: { saved: true }, revision: 1 });
  });

  describe('two members kept through one revision', () => {
    const useDocumentStore = defineStore('counted', () => {
      const doc = ref({ nodes: [{ x: 1 }] });
      const meta = ref({ name: 'a' });
      const revision = ref(0);
      const view = ref({ zoom: 1 });
      return { doc, meta, revision, view };
    }, { persist: { omit: [], draft: { members: ['doc', 'meta'], revision: 'revision', kept: draftInStorage() } } });
    const draft = () => JSON.parse(localStorage.getItem(draftKey('counted')) ?? 'null');

    it('writes both when the count moves and walks neither to find out', async () => {
      const store = useDocumentStore();
      store.doc.nodes[0].x = 2;
      store.meta.name = 'b';
      await nextTick();
      vi.advanceTimersByTime(PERSIST_DELAY_MS);
      expect(draft()).toBeNull();
      store.revision++;
      await nextTick();
      vi.advanceTimersByTime(PERSIST_DELAY_MS);
      expect(draft()).toEqual({ doc: { nodes: [{ x: 2 }] }, meta: { name: 'b' }, revision: 1 });
    });

    it('still follows every other member deeply', async () => {
      const store = useDocumentStore();
      store.view.zoom = 2;
      await written();
      expect(JSON.parse(localStorage.getItem('counted') ?? 'null')).toEqual({ view: { zoom: 2 } });
    });
  });
});

describe('a draft that cannot be written', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('removes the older saved draft and tells the author once per document', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const entries = new Map<string, string>([['doc', JSON.stringify({ kept: 'old draft' })]]);
    let full = false;
    const storage = {
      getItem: (key: string) => entries.get(key) ?? null,
      setItem: (key: string, value: string) => {
        if (full) throw new DOMException('full', 'QuotaExceededError');
        entries.set(key, value);
      },
      removeItem: (key: string) => { entries.delete(key); },
    } as unknown as Storage;
    const lost: string[] = [];
    freshPinia(() => storage, (document) => lost.push(document));
    const store = defineSample('doc', { omit: [], document: (state) => String(state.kept) })();
    expect(store.kept).toBe('old draft');

    full = true;
    store.kept = 'big scene';
    await written();
    expect(entries.has('doc')).toBe(false);
    store.other = 2;
    await written();
    store.kept = 'other scene';
    await written();
    expect(lost).toEqual(['big scene', 'other scene']);

    // Once a write goes through again, a later failure of the same document is told again.
    full = false;
    store.other = 3;
    await written();
    expect(JSON.parse(entries.get('doc') ?? 'null')).toMatchObject({ kept: 'other scene', other: 3 });
    full = true;
    store.other = 4;
    await written();
    expect(lost).toEqual(['big scene', 'other scene', 'other scene']);
    vi.restoreAllMocks();
  });
});

describe('a draft member kept as one entry per part', () => {
  interface TreeNode { id: string; v: number; children: TreeNode[] }
  const leaf = (id: string, v = 0, children: TreeNode[] = []): TreeNode => ({ id, v, children });
  const taken: unknown[] = [];
  function partOf(node: TreeNode): DraftPart {
    return { id: node.id, text: JSON.stringify({ ...node, children: 0 }), parts: node.children.map(partOf) };
  }
  const treeSplit: DraftSplit = { at: 'children', parts: (value) => { taken.push(value); return partOf(value as TreeNode); } };
  const useTree = defineStore('tree', () => {
    const root = ref(leaf('root', 0, [leaf('a', 1, [leaf('a1'), leaf('a2')]), leaf('b', 2), leaf('c', 3, [leaf('c1')])]));
    const revision = ref(0);
    return { root, revision };
  }, { persist: { omit: [], draft: { members: ['root'], revision: 'revision', kept: draftInStorage({ root: treeSplit }) } } });

  /** Storage over `entries` that counts what is written and stops writing after `budget` writes, as a killed page would. */
  function storageOver(entries: Map<string, string>) {
    const counts = { chars: 0, budget: Infinity };
    const alive = () => counts.budget-- > 0;
    const storage = {
      get length() { return entries.size; },
      key: (index: number) => [...entries.keys()][index] ?? null,
      getItem: (key: string) => entries.get(key) ?? null,
      setItem: (key: string, text: string) => {
        if (!alive()) return;
        counts.chars += text.length;
        entries.set(key, text);
      },
      removeItem: (key: string) => { if (alive()) entries.delete(key); },
      clear: () => entries.clear(),
    } as Storage;
    return { storage, counts };
  }
  const open = (storage: Storage) => {
    freshPinia(() => storage);
    return useTree();
  };
  const settle = async (store: ReturnType<typeof useTree>) => {
    store.revision += 1;
    await nextTick();
    vi.advanceTimersByTime(PERSIST_DELAY_MS);
  };
  const plain = (value: unknown) => JSON.parse(JSON.stringify(value)) as unknown;
  const partKeys = (entries: Map<string, string>) => [...entries.keys()].filter((key) => key.startsWith('tree.draft/')).sort();
  const nodeCount = (node: TreeNode): number => 1 + node.children.reduce((sum, child) => sum + nodeCount(child), 0);

  beforeEach(() => {
    vi.useFakeTimers();
    taken.length = 0;
  });
  afterEach(() => vi.useRealTimers());

  it('writes one entry per node beside the base, hands the split the plain member and reads it back', async () => {
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const store = open(storage);
    await settle(store);
    expect(taken).toEqual([toRaw(store.root)]);
    expect(isReactive(taken[0])).toBe(false);
    expect(partKeys(entries)).toHaveLength(nodeCount(store.root));
    expect(JSON.parse(entries.get(draftKey('tree')) ?? 'null')).not.toHaveProperty('root');
    expect(readKeptDraft(storage, 'tree')?.members).toEqual({ root: plain(store.root), revision: 1 });
    const before = plain(store.root);
    expect(plain(open(storage).root)).toEqual(before);
  });

  it('writes only the entries a change touched, and removes those of removed nodes', async () => {
    const entries = new Map<string, string>();
    const { storage, counts } = storageOver(entries);
    const store = open(storage);
    await settle(store);
    const written = new Map(entries);
    const set: string[] = [];
    storage.setItem = ((original) => (key: string, text: string) => { set.push(key); original(key, text); })(storage.setItem.bind(storage));
    store.root.children[1].v = 20;
    await settle(store);
    expect(set.filter((key) => key !== journalKey(draftKey('tree'))).sort()).toEqual([draftKey('tree'), 'tree.draft/root/b']);
    expect(entries.get('tree.draft/root/a/a1')).toBe(written.get('tree.draft/root/a/a1'));

    store.root.children.splice(0, 1);
    await settle(store);
    expect(partKeys(entries)).toEqual(['tree.draft/root', 'tree.draft/root/b', 'tree.draft/root/c', 'tree.draft/root/c/c1']);
    expect(entries.has(journalKey(draftKey('tree')))).toBe(false);
    expect(counts.chars).toBeGreaterThan(0);
    expect(plain(open(storage).root)).toEqual(plain(store.root));
  });

  it('removes every entry of a member that is no longer an object, and keeps it in the base', async () => {
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const store = open(storage);
    await settle(store);
    store.root = null as unknown as TreeNode;
    await settle(store);
    expect(partKeys(entries)).toEqual([]);
    expect(open(storage).root).toBeNull();
  });

  it('keeps nodes whose ids are missing or taken twice apart by their place', async () => {
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const store = open(storage);
    store.root.children = [leaf('same', 1), leaf('same', 2), { v: 3, children: [] } as unknown as TreeNode, leaf('a/b', 4)];
    await settle(store);
    expect(plain(open(storage).root)).toEqual(plain(store.root));
    // Ids coming apart, meeting again and going missing, each written over the last.
    const steps: Array<(children: TreeNode[]) => void> = [
      (children) => { children[1].id = 'other'; },
      (children) => { children[0].v = 10; },
      (children) => { children[1].id = 'same'; },
      (children) => { children[3].id = 'same'; },
      (children) => { children.splice(0, 1); },
    ];
    for (const step of steps) {
      step(store.root.children);
      await settle(store);
      expect(readKeptDraft(storage, 'tree')?.members?.root).toEqual(plain(store.root));
      expect(partKeys(entries)).toHaveLength(nodeCount(store.root));
    }
  });

  it('brings back the old tree or the new one from a page killed at any write of a change, and leaves no stray entry', async () => {
    const change = (store: ReturnType<typeof useTree>) => {
      store.root.children[0].children[1].v = 9;
      store.root.children.splice(2, 1);
      store.root.children[1].children.push(leaf('moved', 5), leaf('new', 6, [leaf('n1')]));
      store.root.children[0].children.splice(0, 1);
    };
    const outcomes = new Set<string>();
    for (let budget = 0; ; budget++) {
      const entries = new Map<string, string>();
      const { storage, counts } = storageOver(entries);
      const store = open(storage);
      await settle(store);
      const before = plain(store.root);
      change(store);
      const after = plain(store.root);
      counts.budget = budget;
      await settle(store);
      const finished = counts.budget >= 0;

      counts.budget = Infinity;
      const restored = plain(open(storage).root);
      expect([before, after]).toContainEqual(restored);
      outcomes.add(JSON.stringify(restored) === JSON.stringify(before) ? 'old' : 'new');
      expect(partKeys(entries)).toHaveLength(nodeCount(restored as TreeNode));
      expect(entries.has(journalKey(draftKey('tree')))).toBe(false);
      if (finished) break;
    }
    expect([...outcomes].sort()).toEqual(['new', 'old']);
  });

  it('is read without a part whose entry is missing, rather than as a tree that never was', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const store = open(storage);
    store.root.v = 42;
    await settle(store);
    entries.delete('tree.draft/root/a/a2');
    const restored = open(storage);
    expect(restored.root.v).toBe(0);
    expect(partKeys(entries)).toEqual([]);
    vi.restoreAllMocks();
  });

  it('is written whole again after another page wrote the same draft', async () => {
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const first = open(storage);
    await settle(first);
    const second = open(storage);
    second.root.children = [leaf('other', 7)];
    await settle(second);
    // The first page's tree differs from what is kept only in one node; it writes all of it.
    first.root.children[0].v = 11;
    await settle(first);
    expect(plain(open(storage).root)).toEqual(plain(first.root));
    expect(partKeys(entries)).toHaveLength(nodeCount(first.root));
  });

  it('writes over another page\'s draft so that a page killed at any write leaves one of the two trees', async () => {
    for (let budget = 0; ; budget++) {
      const entries = new Map<string, string>();
      const { storage, counts } = storageOver(entries);
      const first = open(storage);
      await settle(first);
      const second = open(storage);
      second.root.children[0].children[0].v = 8;
      second.root.children.push(leaf('other', 7));
      await settle(second);
      const theirs = plain(second.root);
      first.root.children[2].v = 11;
      first.root.children[0].children[0].v = 12;
      const ours = plain(first.root);
      counts.budget = budget;
      await settle(first);
      const finished = counts.budget >= 0;
      counts.budget = Infinity;
      const restored = plain(open(storage).root);
      expect([theirs, ours]).toContainEqual(restored);
      expect(partKeys(entries)).toHaveLength(nodeCount(restored as TreeNode));
      if (finished) break;
    }
  });

  it('removes the whole draft when storage refuses a write, and writes it whole at the next change', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const entries = new Map<string, string>();
    const { storage } = storageOver(entries);
    const store = open(storage);
    await settle(store);
    const setItem = storage.setItem;
    storage.setItem = (key: string, text: string) => {
      if (key === 'tree.draft/root/b') throw new DOMException('full', 'QuotaExceededError');
      setItem(key, text);
    };
    store.root.children[1].v = 5;
    store.root.children[0].v = 6;
    await settle(store);
    expect([...entries.keys()].filter((key) => key.startsWith('tree.draft'))).toEqual([]);
    storage.setItem = setItem;
    store.root.children[2].v = 7;
    await settle(store);
    expect(plain(open(storage).root)).toEqual(plain(store.root));
    vi.restoreAllMocks();
  });
});

describe('a store entry kept member by member', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.clear();
  });
  afterEach(() => vi.useRealTimers());

  it('is not written for a change of a member it does not keep, and writes again only the members that changed', async () => {
    let serialised = 0;
    const useCounted = defineStore('counted-members', () => {
      const heavy = ref({ toJSON: () => { serialised += 1; return 'heavy'; } });
      const light = ref(1);
      const transient = ref({ deep: { value: 0 } });
      return { heavy, light, transient };
    }, { persist: { omit: ['transient'] } });
    const setItem = vi.fn((key: string, text: string) => localStorage.setItem(key, text));
    freshPinia(() => ({ getItem: (key: string) => localStorage.getItem(key), setItem }) as unknown as Storage);
    const store = useCounted();
    store.transient.deep.value = 5;
    await written();
    expect(setItem).not.toHaveBeenCalled();
    store.light = 2;
    await written();
    store.light = 3;
    await written();
    expect(setItem).toHaveBeenCalledTimes(2);
    expect(serialised).toBe(1);
    expect(JSON.parse(localStorage.getItem('counted-members') ?? 'null')).toEqual({ heavy: 'heavy', light: 3 });
  });
});
