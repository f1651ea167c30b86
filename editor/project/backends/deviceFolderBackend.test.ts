import 'fake-indexeddb/auto';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DeviceFolderBackend, LAST_DEVICE_PROJECT_KEY } from './deviceFolderBackend';
import { listRecentHandles } from './handleDatabase';
import { ProjectManager } from './projectManager';
import { UnsafePathError } from '../projectPath';
import { fixtureZipBlob } from '../testing/fixtureZip';
import { keepMemoryHandlesThroughClone, MemoryDirectoryHandle } from '../testing/memoryDirectoryHandle';
import { memoryLocalStorage } from '../testing/memoryLocalStorage';

let restoreClone: () => void;
let picks: Array<MemoryDirectoryHandle | null>;

function newBackend(): DeviceFolderBackend {
  return new DeviceFolderBackend(new ProjectManager(), async () => picks.shift()?.asHandle() ?? null);
}

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryLocalStorage());
  restoreClone = keepMemoryHandlesThroughClone();
  indexedDB.deleteDatabase('revealer_fs');
  picks = [];
});

afterEach(() => {
  restoreClone();
  vi.unstubAllGlobals();
});

describe('device folders', () => {
  it('creates a project in a sub-folder of the picked folder and restores it next start', async () => {
    const documents = new MemoryDirectoryHandle('Documents');
    picks.push(documents);
    const backend = newBackend();
    expect(await backend.createProject('Story')).toBe(true);
    expect((documents.lookup('Story') as MemoryDirectoryHandle).listFiles()).toEqual(['assets/chapters/first_chapter.kvcp', 'project.json', 'styles.json']);
    expect(localStorage.getItem(LAST_DEVICE_PROJECT_KEY)).toBe(backend.projectId);

    const restored = newBackend();
    expect(await restored.restoreSession()).toBe(true);
    expect(restored.projectId).toBe(backend.projectId);
    expect(JSON.parse((await restored.readFileRaw(['project.json'])) ?? '').name).toBe('Story');
  });

  it('answers false when the picker is cancelled', async () => {
    picks.push(null);
    expect(await newBackend().createProject('Story')).toBe(false);
    expect(await listRecentHandles()).toEqual([]);
  });

  it('refuses a traversal entry in a template before the picker opens', async () => {
    const documents = new MemoryDirectoryHandle('Documents');
    picks.push(documents);
    await expect(newBackend().createProjectFromZip('Tale', await fixtureZipBlob('mini-template', { '../../x': 'x' }))).rejects.toThrow(UnsafePathError);
    expect(picks).toHaveLength(1);
    expect(documents.listFiles()).toEqual([]);
  });

  it('opens a picked folder under its project.json name, lists it and forgets it without touching files', async () => {
    const folder = new MemoryDirectoryHandle('folder-name');
    await (await folder.getFileHandle('project.json', { create: true })).createWritable().then(async (stream) => {
      await stream.write('{"name": "  Saved Name  ", "project.icon": "assets/icon.png"}');
      await stream.close();
    });
    picks.push(folder);
    const backend = newBackend();
    expect(await backend.openProject('')).toBe(true);
    const [listed] = await backend.listProjects();
    expect(listed).toMatchObject({ id: backend.projectId, icon: 'assets/icon.png' });
    expect((await listRecentHandles())[0].name).toBe('Saved Name');

    expect(await backend.renameProject(listed.id, 'Better')).toBe(true);
    expect(JSON.parse(folder.readText('project.json') ?? '').name).toBe('Better');
    expect((await listRecentHandles())[0].name).toBe('Better');

    await backend.deleteProject(listed.id);
    expect(await backend.listProjects()).toEqual([]);
    expect(folder.listFiles()).toEqual(['project.json']);
  });

  it('lists a folder whose permission is withdrawn under its stored name and will not open it', async () => {
    const folder = new MemoryDirectoryHandle('locked', { permission: 'denied' });
    picks.push(folder);
    const backend = newBackend();
    await backend.openProject('');
    const id = backend.projectId ?? '';
    await backend.saveSession();
    expect(await backend.listProjects()).toEqual([{ id, name: 'locked', modified: 0 }]);
    expect(await newBackend().openProject(id)).toBe(false);
    expect(await newBackend().restoreSession()).toBe(false);
  });
});
