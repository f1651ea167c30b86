import { describe, expect, it } from 'vitest';
import { readDroppedItems, type DroppedDirectoryEntry, type DroppedEntry, type DroppedFileEntry } from './droppedItems';

function fakeFile(name: string, text = name): DroppedFileEntry {
  return { isFile: true, isDirectory: false, name, file: (success) => setTimeout(() => success(new File([text], name))) };
}

/** A folder whose reader hands out its children in batches of `batchSize`, then an empty batch. */
function fakeFolder(name: string, children: DroppedEntry[], batchSize = 2): DroppedDirectoryEntry {
  return {
    isFile: false,
    isDirectory: true,
    name,
    createReader() {
      let next = 0;
      return {
        readEntries(success) {
          const batch = children.slice(next, next + batchSize);
          next += batch.length;
          setTimeout(() => success(batch));
        },
      };
    },
  };
}

describe('reading a dropped folder', () => {
  it('recreates a folder with a sub-folder, reading batch after batch until one is empty', async () => {
    const forest = fakeFolder('Forest', [fakeFile('a.png'), fakeFile('b.png'), fakeFile('c.png'), fakeFolder('trees', [fakeFile('oak.png')]), fakeFolder('empty', [])]);
    const contents = await readDroppedItems([{ entry: forest }, { file: new File(['x'], 'loose.txt') }]);
    expect(contents.folders).toEqual([['Forest'], ['Forest', 'trees'], ['Forest', 'empty']]);
    expect(contents.files.map(({ folder, file }) => [...folder, file.name].join('/'))).toEqual([
      'Forest/a.png', 'Forest/b.png', 'Forest/c.png', 'Forest/trees/oak.png', 'loose.txt',
    ]);
    expect(await contents.files[3].file.text()).toBe('oak.png');
    expect(contents.skipped).toEqual([]);
  });

  it('leaves out entries whose names cannot name a project entry, with their contents', async () => {
    const contents = await readDroppedItems([{ entry: fakeFolder('..', [fakeFile('inside.png')]) }, { entry: fakeFile('ok.png') }]);
    expect(contents.files.map(({ file }) => file.name)).toEqual(['ok.png']);
    expect(contents.skipped).toEqual(['..']);
  });

  it('rejects when a folder cannot be read', async () => {
    const broken: DroppedDirectoryEntry = {
      isFile: false, isDirectory: true, name: 'locked',
      createReader: () => ({ readEntries: (_success, failure) => failure?.(new Error('not allowed')) }),
    };
    await expect(readDroppedItems([{ entry: broken }])).rejects.toThrow('not allowed');
  });
});
