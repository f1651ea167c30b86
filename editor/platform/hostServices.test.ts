import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import * as dialog from './dialog';
import * as fs from './fs';
import * as path from './path';

let calls: Array<[string, unknown]>;
let answer: unknown;

beforeEach(() => {
  calls = [];
  answer = null;
  (globalThis as { window?: unknown }).window = {
    __KORVEL_INTERNALS__: { invoke: (cmd: string, args?: object) => { calls.push([cmd, args]); return Promise.resolve(answer); } },
  };
});

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
});

describe('host service wrappers', () => {
  it.each([
    ['fs.exists', () => fs.exists('/a'), 'plugin:fs|exists', { path: '/a' }],
    ['fs.mkdir', () => fs.mkdir('/a', { recursive: true }), 'plugin:fs|mkdir', { path: '/a', options: { recursive: true } }],
    ['fs.readTextFile', () => fs.readTextFile('/a'), 'plugin:fs|read_text_file', { path: '/a' }],
    ['fs.writeTextFile', () => fs.writeTextFile('/a', 'hi'), 'plugin:fs|write_text_file', { path: '/a', contents: 'hi' }],
    ['fs.writeFile', () => fs.writeFile('/a', new Uint8Array([1, 255])), 'plugin:fs|write_file', { path: '/a', contents: new Uint8Array([1, 255]) }],
    ['fs.remove', () => fs.remove('/a', { recursive: true }), 'plugin:fs|remove', { path: '/a', options: { recursive: true } }],
    ['fs.rename', () => fs.rename('/a', '/b'), 'plugin:fs|rename', { oldPath: '/a', newPath: '/b' }],
    ['path.join', () => path.join('/a', 'b c'), 'plugin:path|join', { paths: ['/a', 'b c'] }],
    ['path.tempDir', () => path.tempDir(), 'plugin:path|resolve_directory', { directory: 'temp' }],
    ['dialog.openFolder', () => dialog.openFolder(), 'plugin:dialog|open', { options: { directory: true, multiple: false } }],
  ])('%s sends its command and arguments', async (_name, call, cmd, args) => {
    await call();
    expect(calls).toEqual([[cmd, args]]);
  });

  it('sends bytes as bytes, a view cut to its own bytes', async () => {
    const buffer = new Uint8Array([9, 1, 2, 3, 9]);
    await fs.writeFile('/a', buffer.subarray(1, 4));
    const sent = (calls[0][1] as { contents: unknown }).contents;
    expect(sent).toBeInstanceOf(Uint8Array);
    expect((sent as Uint8Array).buffer.byteLength).toBe(3);
    expect(Array.from(sent as Uint8Array)).toEqual([1, 2, 3]);
  });

  it('turns host answers into typed values', async () => {
    answer = new Uint8Array([1, 2, 3]);
    expect(await fs.readFile('/a')).toBe(answer);
    answer = [1, 2, 3];
    expect(Array.from(await fs.readFile('/a'))).toEqual([1, 2, 3]);
    answer = [{ name: 'x', isDirectory: true }, { name: 'y.png', isDirectory: false }];
    expect(await fs.readDir('/a')).toEqual([{ name: 'x', isDirectory: true, isFile: false }, { name: 'y.png', isDirectory: false, isFile: true }]);
    answer = { isFile: true, size: 4, mtime: '2026-01-02T00:00:00Z' };
    expect(await fs.stat('/a')).toEqual({ isDirectory: false, isFile: true, size: 4, mtime: Date.parse('2026-01-02T00:00:00Z'), isSymlink: false, ownedByUser: null });
    answer = { isDirectory: true, size: 0, mtime: 5, isSymlink: true, ownedByUser: false };
    expect(await fs.stat('/b')).toMatchObject({ isSymlink: true, ownedByUser: false });
    answer = ['/chosen'];
    expect(await dialog.openFolder()).toBe('/chosen');
    answer = null;
    expect(await dialog.openFolder()).toBeNull();
  });

  it('rejects in a browser', async () => {
    (globalThis as { window?: unknown }).window = {};
    await expect(fs.exists('/a')).rejects.toThrow('not desktop');
  });
});
