import { describe, expect, it } from 'vitest';
import { fileMetaFromRecord } from '../fileMeta';
import type { FileEntry } from '../backends/storageBackend';
import { boxBetween, boxStarted, idsInBox } from './boxSelection';
import { dragTypeOf, draggedEntries, filesToMove } from './dragPayload';
import { collapseAt, expandAt, rootRow, rowIndent } from './folderTree';
import { canGoBack, canGoForward, emptyHistory, step, visit } from './navigationHistory';

describe('Back and Forward', () => {
  it('goes assets → scenes → images, Back to scenes, Back to assets, Forward to scenes', () => {
    let history = visit(emptyHistory(), ['assets'], ['assets', 'scenes']);
    history = visit(history, ['assets', 'scenes'], ['assets', 'images']);
    const back = step(history, -1)!;
    expect(back.path).toEqual(['assets', 'scenes']);
    const backAgain = step(back.history, -1)!;
    expect(backAgain.path).toEqual(['assets']);
    expect(canGoBack(backAgain.history)).toBe(false);
    expect(step(backAgain.history, -1)).toBeNull();
    const forward = step(backAgain.history, 1)!;
    expect(forward.path).toEqual(['assets', 'scenes']);
    expect(canGoForward(forward.history)).toBe(true);
  });

  it('drops the forward entries when going somewhere new', () => {
    let history = visit(emptyHistory(), ['assets'], ['assets', 'a']);
    history = visit(history, ['assets', 'a'], ['assets', 'b']);
    history = step(step(history, -1)!.history, -1)!.history;
    history = visit(history, ['assets'], ['assets', 'c']);
    expect(history.entries).toEqual([['assets'], ['assets', 'c']]);
    expect(canGoForward(history)).toBe(false);
  });
});

describe('the folder tree rows', () => {
  it('inserts sorted children after a row and removes every deeper row on collapse', () => {
    let rows = expandAt([rootRow()], 0, ['scenes', 'audio', 'Images']);
    expect(rows.map((row) => [row.name, row.depth])).toEqual([['assets', 0], ['audio', 1], ['Images', 1], ['scenes', 1]]);
    rows = expandAt(rows, 1, ['sfx', 'music']);
    expect(rows.map((row) => row.path.join('/'))).toEqual(['assets', 'assets/audio', 'assets/audio/music', 'assets/audio/sfx', 'assets/Images', 'assets/scenes']);
    expect(rowIndent(rows[2].depth)).toBe(32);
    rows = collapseAt(rows, 0);
    expect(rows).toEqual([{ ...rootRow(), open: false, hasChildren: true }]);
  });

  it('marks a row without sub-folders as having none', () => {
    expect(expandAt([rootRow()], 0, [])[0]).toMatchObject({ open: true, hasChildren: false });
  });
});

describe('box selection', () => {
  it('starts only past 4 pixels in either direction', () => {
    expect(boxStarted({ x: 10, y: 10 }, { x: 14, y: 6 })).toBe(false);
    expect(boxStarted({ x: 10, y: 10 }, { x: 10, y: 15 })).toBe(true);
  });

  it('selects every rectangle the box meets, dragged in any direction', () => {
    const rects = new Map([
      ['a', { left: 0, top: 0, right: 50, bottom: 50 }],
      ['b', { left: 60, top: 0, right: 110, bottom: 50 }],
      ['c', { left: 0, top: 60, right: 50, bottom: 110 }],
    ]);
    expect(idsInBox(boxBetween({ x: 100, y: 20 }, { x: 40, y: 30 }), rects)).toEqual(['a', 'b']);
    expect(idsInBox(boxBetween({ x: 55, y: 55 }, { x: 58, y: 58 }), rects)).toEqual([]);
  });
});

describe('dragging entries', () => {
  const record = (path: string, type: string, props = {}) => fileMetaFromRecord('id', { path, type, copyToBuild: true, props });
  const entry = (id: string, kind: FileEntry['kind'] = 'file'): FileEntry => ({ name: id.split('/').pop()!, fullPath: id.split('/'), containingPath: id.split('/').slice(0, -1), id, kind });

  it.each([
    [record('assets/scenes/Menu.kvsc', 'scene', { subScene: true }), 'application/x-korvel-subscene'],
    [record('assets/scenes/Main.kvsc', 'scene', { subScene: false }), 'application/x-korvel-scene'],
    [record('assets/images/hero.png', 'image'), 'application/x-korvel-image'],
    [undefined, null],
  ])('carries the registry type of %o', (meta, type) => {
    expect(dragTypeOf(meta)).toBe(type);
  });

  it('carries the whole selection when the entry is part of it, and moves only its files, never the target', () => {
    const selection = [entry('assets/a.png'), entry('assets/ui', 'directory'), entry('assets/b.png')];
    expect(draggedEntries(entry('assets/c.png'), selection).map((dragged) => dragged.id)).toEqual(['assets/c.png']);
    const dragged = draggedEntries(entry('assets/a.png'), selection);
    expect(filesToMove(dragged, ['assets', 'ui']).map((moved) => moved.id)).toEqual(['assets/a.png', 'assets/b.png']);
    expect(filesToMove([entry('assets/x.png')], ['assets', 'x.png'])).toEqual([]);
  });
});
