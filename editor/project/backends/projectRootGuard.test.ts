import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BrowserStorageBackend } from './browserStorageBackend';
import { DesktopFolderBackend } from './desktopFolderBackend';
import { DeviceFolderBackend } from './deviceFolderBackend';
import { ProjectManager } from './projectManager';
import { onProjectRootMissing, ProjectRootMissingError } from './projectRootGuard';
import type { StorageBackend } from './storageBackend';
import { createFakeDesktopHost } from '../testing/fakeDesktopHost';
import { keepMemoryHandlesThroughClone, MemoryDirectoryHandle } from '../testing/memoryDirectoryHandle';
import { memoryLocalStorage } from '../testing/memoryLocalStorage';

/** An open project of one backend, a way to take its folder away, and what its folder holds. */
interface Opened {
  backend: StorageBackend;
  folder: string;
  vanish(): Promise<void>;
  files(): string[];
  /** Makes the next folder pick answer a copy of the project elsewhere; answers its files. */
  offerMovedCopy(): Promise<() => string[]>;
}

/** Mimics a handle whose folder was removed: it finds nothing in it any more. */
async function emptyFolder(folder: MemoryDirectoryHandle): Promise<void> {
  for (const name of [...folder.listFiles(), ...folder.listFolders()].filter((path) => !path.includes('/'))) {
    await folder.removeEntry(name, { recursive: true });
  }
}

async function memoryProject(root: MemoryDirectoryHandle, name: string): Promise<MemoryDirectoryHandle> {
  const folder = await root.getDirectoryHandle(name, { create: true });
  const writable = await (await folder.getFileHandle('project.json', { create: true })).createWritable();
  await writable.write('{"name":"Story","id":"abcd1234"}');
  await writable.close();
  return folder;
}

const setups: Array<[string, () => Promise<Opened>]> = [
  ['desktop folder', async () => {
    const host = createFakeDesktopHost();
    const uninstall = host.install();
    cleanups.push(uninstall);
    host.folderAnswers.push('/home/ada/Games');
    const backend = new DesktopFolderBackend();
    expect(await backend.createProject('Story')).toBe(true);
    const folder = '/home/ada/Games/Story';
    return {
      backend,
      folder,
      vanish: async () => {
        for (const path of [...host.entries.keys()]) if (path === folder || path.startsWith(`${folder}/`)) host.entries.delete(path);
      },
      files: () => [...host.entries.keys()].filter((path) => path === folder || path.startsWith(`${folder}/`)),
      offerMovedCopy: async () => {
        host.writeText('/home/ada/Moved/Story/project.json', '{"name":"Story"}');
        host.folderAnswers.push('/home/ada/Moved/Story');
        return () => host.filesBelow('/home/ada/Moved/Story');
      },
    };
  }],
  ['browser storage', async () => {
    const origin = new MemoryDirectoryHandle('', { failWritesTo: new Set() });
    const backend = new BrowserStorageBackend(new ProjectManager(() => origin.getDirectoryHandle('projects', { create: true }).then((dir) => dir.asHandle())));
    expect(await backend.createProject('Story')).toBe(true);
    const project = origin.lookup('projects/Story') as MemoryDirectoryHandle;
    return {
      backend,
      folder: 'Story',
      vanish: () => emptyFolder(project),
      files: () => [...project.listFolders(), ...project.listFiles()],
      offerMovedCopy: async () => () => [],
    };
  }],
  ['device folder', async () => {
    const documents = new MemoryDirectoryHandle('Documents');
    const moved = new MemoryDirectoryHandle('Elsewhere');
    const picks: MemoryDirectoryHandle[] = [documents];
    const backend = new DeviceFolderBackend(new ProjectManager(), async () => picks.shift()?.asHandle() ?? null);
    expect(await backend.createProject('Story')).toBe(true);
    const project = documents.lookup('Story') as MemoryDirectoryHandle;
    return {
      backend,
      folder: 'Story',
      vanish: () => emptyFolder(project),
      files: () => [...project.listFolders(), ...project.listFiles()],
      offerMovedCopy: async () => {
        const copy = await memoryProject(moved, 'Story');
        picks.push(copy);
        return () => copy.listFiles();
      },
    };
  }],
];

let cleanups: Array<() => void> = [];

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryLocalStorage());
  cleanups = [keepMemoryHandlesThroughClone()];
  indexedDB.deleteDatabase('revealer_fs');
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  for (const cleanup of cleanups) cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe.each(setups)('a project whose folder vanished (%s)', (_name, open) => {
  it('refuses every write, naming the folder, and creates nothing', async () => {
    const { backend, folder, vanish, files } = await open();
    await backend.writeFile(['assets', 'scenes', 'before.kvsc'], '{}');
    await vanish();
    const heard: string[] = [];
    const stop = onProjectRootMissing((missing) => heard.push(missing));
    const writes: Array<() => Promise<void>> = [
      () => backend.writeFile(['assets', 'scenes', 'Main.kvsc'], '{"version":1}'),
      () => backend.createFile(['assets', 'scenes'], 'New.kvsc', '{}'),
      () => backend.createFolder(['assets', 'more']),
      () => backend.uploadFile(['assets', 'images'], new File(['png'], 'a.png')),
      () => backend.writeFile(['project.json'], '{}'),
    ];
    for (const write of writes) {
      const refused = await write().then(() => null, (error: unknown) => error);
      expect(refused).toBeInstanceOf(ProjectRootMissingError);
      expect((refused as Error).message).toContain(`"${folder}"`);
    }
    stop();
    expect(files()).toEqual([]);
    expect(heard).toEqual(writes.map(() => folder));
  });

  it('writes again once the author picks the moved folder, where the backend can pick one', async () => {
    const { backend, vanish, offerMovedCopy } = await open();
    await vanish();
    const movedFiles = await offerMovedCopy();
    if (!backend.relocateProject) return;
    expect(await backend.relocateProject()).toBe(true);
    await backend.writeFile(['assets', 'scenes', 'Main.kvsc'], '{"version":1}');
    expect(movedFiles()).toContain('assets/scenes/Main.kvsc');
  });
});
