import { describe, expect, it } from 'vitest';
import { moveWindowToFront, openFileWindow, openToolWindow, setFileToTop, closeWindow, type OpenWindowEntry, type WindowList } from './projectWindows';

function newList(windows: OpenWindowEntry[] = [], positionCounter = 0): WindowList {
  return { windows, positionCounter };
}

let ids = 0;
const options = (overrides: Partial<Parameters<typeof openFileWindow>[2]> = {}) => ({
  asText: false,
  isEditorTypeEnabled: () => true,
  newId: () => `w${++ids}`,
  ...overrides,
});

const path = (text: string) => text.split('/');

describe('opening files', () => {
  it('opens a file without a row as a text window and raises it on the second open', () => {
    const list = newList();
    openToolWindow(list, 'preferences');
    openFileWindow(list, path('assets/notes.md'), options());
    expect(list.windows[1]).toEqual({
      id: 'assets/notes.md', path: ['assets', 'notes.md'], extension: 'txt', editorType: 'text',
      singleton: false, order: 2, openPosition: 2,
    });
    moveWindowToFront(list, 'preferences');
    openFileWindow(list, path('assets/notes.md'), options());
    expect(list.windows).toHaveLength(2);
    expect(list.windows[1].order).toBeGreaterThan(list.windows[0].order);
  });

  it('retargets the one chapter window but opens a second character window', () => {
    const list = newList();
    openFileWindow(list, path('assets/chapters/a.kvcp'), options());
    openFileWindow(list, path('assets/chapters/b.kvcp'), options());
    expect(list.windows).toHaveLength(1);
    expect(list.windows[0]).toMatchObject({ path: ['assets', 'chapters', 'b.kvcp'], extension: 'kvcp', editorType: 'chapter', singleton: true });
    openFileWindow(list, path('assets/characters/Hero.KVCH'), options());
    openFileWindow(list, path('assets/characters/Tom.kvch'), options());
    expect(list.windows.map((entry) => entry.editorType)).toEqual(['chapter', 'character', 'character']);
    expect(list.windows[1].extension).toBe('kvch');
  });

  it('raises the window that already shows a file instead of opening it twice', () => {
    const list = newList();
    openFileWindow(list, path('assets/characters/Tom.kvch'), options());
    openFileWindow(list, path('assets/images/a.png'), options());
    openFileWindow(list, path('assets/characters/Tom.kvch'), options());
    expect(list.windows).toHaveLength(2);
    expect(list.windows.map((entry) => [entry.path.at(-1), entry.order])).toEqual([['a.png', 2], ['Tom.kvch', 3]]);
  });

  it('opens the editor of a file even when the same file is open as text', () => {
    const list = newList();
    openFileWindow(list, path('assets/characters/Tom.kvch'), options({ asText: true }));
    openFileWindow(list, path('assets/characters/Tom.kvch'), options());
    expect(list.windows.map((entry) => entry.editorType)).toEqual(['text', 'character']);
  });

  it.each(['a.kvss', 'a.glb', 'a.json', 'a.atlas'])('opens nothing for %s, but "Edit as Text" opens a text window', (name) => {
    const list = newList();
    openFileWindow(list, ['assets', name], options());
    expect(list.windows).toEqual([]);
    expect(list.positionCounter).toBe(0);
    openFileWindow(list, ['assets', name], options({ asText: true }));
    expect(list.windows[0]).toMatchObject({ id: `assets/${name}`, editorType: 'text', extension: 'txt' });
  });

  it('opens nothing for a type whose module is off', () => {
    const list = newList();
    openFileWindow(list, path('assets/w.kv3d'), options({ isEditorTypeEnabled: (type) => type !== 'scene3d' }));
    expect(list.windows).toEqual([]);
  });
});

describe('cascade and order', () => {
  it('advances the cascade slot modulo 5: a window opened with the counter at 4 gets slot 0', () => {
    const list = newList([], 4);
    openToolWindow(list, 'buildManager');
    expect(list.windows[0]).toEqual({ id: 'buildManager', path: [], extension: '', editorType: 'other', singleton: true, order: 1, openPosition: 0 });
    openToolWindow(list, 'fontManager');
    expect(list.windows[1].openPosition).toBe(1);
  });

  it('raises an open tool window without taking a new slot', () => {
    const list = newList();
    openToolWindow(list, 'styleEditor');
    openToolWindow(list, 'projectSettings');
    openToolWindow(list, 'styleEditor');
    expect(list.windows).toHaveLength(2);
    expect(list.positionCounter).toBe(2);
    expect(list.windows.find((entry) => entry.id === 'styleEditor')?.order).toBe(3);
  });

  it('with 31 windows reaching order 40, raising the back one renumbers to 10..40 and puts it at 41', () => {
    const windows = Array.from({ length: 31 }, (_, n) => ({
      id: `t${n}`, path: [], extension: '', editorType: 'other', singleton: true, order: 10 + n, openPosition: 0,
    }));
    const list = newList(windows);
    moveWindowToFront(list, 't0');
    expect(list.windows.map((entry) => entry.id)).toEqual([...Array.from({ length: 30 }, (_, n) => `t${n + 1}`), 't0']);
    expect(list.windows.map((entry) => entry.order)).toEqual([...Array.from({ length: 30 }, (_, n) => 11 + n), 41]);
  });

  // Maximised and half-screen windows share one z-index: the list's order is their stacking.
  it.each([
    ['a window behind others', ['chapter', 'scene', 'image'], () => {}, ['scene', 'image', 'chapter']],
    ['the front window moved to the start of the list', ['scene', 'image', 'chapter'], (list: WindowList) => setFileToTop(list, 'chapter'),
      ['scene', 'image', 'chapter']],
  ])('brings %s forward to the end of the list', (_what, ids, prepare: (list: WindowList) => void, expected) => {
    const list = newList();
    for (const id of ids) openToolWindow(list, id);
    prepare(list);
    moveWindowToFront(list, 'chapter');
    expect(list.windows.map((entry) => entry.id)).toEqual(expected);
    expect(list.windows.at(-1)!.order).toBe(Math.max(...list.windows.map((entry) => entry.order)));
  });

  it('leaves the front window and unknown ids alone', () => {
    const list = newList();
    openToolWindow(list, 'a');
    openToolWindow(list, 'b');
    moveWindowToFront(list, 'b');
    moveWindowToFront(list, 'nope');
    expect(list.windows.map((entry) => entry.order)).toEqual([1, 2]);
  });

  it('closes a window and moves a record to the start of the list', () => {
    const list = newList();
    for (const id of ['a', 'b', 'c']) openToolWindow(list, id);
    setFileToTop(list, 'c');
    closeWindow(list, 'a');
    expect(list.windows.map((entry) => entry.id)).toEqual(['c', 'b']);
  });
});
