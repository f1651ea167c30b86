// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApp, isReactive, nextTick, ref, toRaw } from 'vue';
import { createPinia, defineStore, setActivePinia } from 'pinia';
import {
  createStorePersistence, draftKey, DRAFT_IDLE_TIMEOUT_MS, PERSIST_DELAY_MS, PERSIST_MAX_DELAY_MS, type DraftLostListener, type StorePersistOption,
} from './storePersistence';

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
    }, { persist: { omit: [], draft: { members: ['doc'], revision: 'revision' } } });
    const saved = () => JSON.parse(localStorage.getItem('document') ?? 'null');
    const draft = () => JSON.parse(localStorage.getItem(draftKey('document')) ?? 'null');
    const idle = async () => {
      await nextTick();
      vi.advanceTimersByTime(DRAFT_IDLE_TIMEOUT_MS);
    };

    it('is written when its revision moves on or it is replaced, and not walked for changes', async () => {
      const store = defineDocumentStore()();
      store.doc.nodes[0].x = 5;
      await idle();
      expect(draft()).toBeNull();
      store.revision += 1;
      await idle();
      expect(draft()).toEqual({ doc: { nodes: [{ x: 5 }] }, revision: 1 });
      store.doc = { nodes: [] };
      await idle();
      expect(draft().doc).toEqual({ nodes: [] });
      // The store's own entry never carries the document.
      store.note.text = 'b';
      await written();
      expect(saved()).toEqual({ note: { text: 'b' } });
    });

    it('is written once the page is idle, never in the task of the change', async () => {
      const store = defineDocumentStore()();
      store.revision += 1;
      await nextTick();
      expect(draft()).toBeNull();
      for (let step = 0; step < 3; step++) {
        store.revision += 1;
        await nextTick();
      }
      await idle();
      expect(draft()).toMatchObject({ revision: 4 });
    });

    it('comes back whole after a reload, before the rest of the store', async () => {
      const first = defineDocumentStore()();
      first.doc.nodes.push({ x: 7 });
      first.revision += 1;
      first.note.text = 'kept';
      await idle();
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

    it('writes a member through its own text function, and reads it back as JSON', async () => {
      const texts: unknown[] = [];
      const useTexted = defineStore('texted', () => {
        const doc = ref({ nodes: [{ x: 1 }] });
        const revision = ref(0);
        return { doc, revision };
      }, {
        persist: {
          omit: [],
          draft: { members: ['doc'], revision: 'revision', text: { doc: (value) => { texts.push(value); return '{"nodes":[{"x":9}]}'; } } },
        },
      });
      const store = useTexted();
      store.revision += 1;
      await idle();
      // Handed the plain record, not the store's view of it.
      expect(texts).toEqual([toRaw(store.doc)]);
      expect(isReactive(texts[0])).toBe(false);
      expect(JSON.parse(localStorage.getItem(draftKey('texted')) ?? 'null')).toEqual({ doc: { nodes: [{ x: 9 }] }, revision: 1 });
      freshPinia();
      expect(useTexted().doc).toEqual({ nodes: [{ x: 9 }] });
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
      persist: { omit: [], draft: { members: ['doc'], revision: 'revision' } },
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
    }, { persist: { omit: [], draft: { members: ['doc', 'meta'], revision: 'revision' } } });
    const draft = () => JSON.parse(localStorage.getItem(draftKey('counted')) ?? 'null');

    it('writes both when the count moves and walks neither to find out', async () => {
      const store = useDocumentStore();
      store.doc.nodes[0].x = 2;
      store.meta.name = 'b';
      await nextTick();
      vi.advanceTimersByTime(DRAFT_IDLE_TIMEOUT_MS);
      expect(draft()).toBeNull();
      store.revision++;
      await nextTick();
      vi.advanceTimersByTime(DRAFT_IDLE_TIMEOUT_MS);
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
