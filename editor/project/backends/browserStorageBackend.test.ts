import 'fake-indexeddb/auto';
import JSZip from 'jszip';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BrowserStorageBackend } from './browserStorageBackend';
import { ProjectManager } from './projectManager';
import { UnsafePathError } from '../projectPath';
import { fixtureText, fixtureZipBlob } from '../testing/fixtureZip';
import { keepMemoryHandlesThroughClone, MemoryDirectoryHandle, MemoryFileHandle } from '../testing/memoryDirectoryHandle';

let origin: MemoryDirectoryHandle;
let restoreClone: () => void;

function projectsRoot(): MemoryDirectoryHandle {
  return origin.lookup('projects') as MemoryDirectoryHandle;
}

function newBackend(): BrowserStorageBackend {
  return new BrowserStorageBackend(new ProjectManager(() => origin.getDirectoryHandle('projects', { create: true }).then((dir) => dir.asHandle())));
}

beforeEach(() => {
  origin = new MemoryDirectoryHandle('', { failWritesTo: new Set() });
  restoreClone = keepMemoryHandlesThroughClone();
  indexedDB.deleteDatabase('revealer_fs');
});

afterEach(() => restoreClone());

describe('browser storage: new project', () => {
  it('lays out the scaffold with its exact files', async () => {
    const backend = newBackend();
    expect(await backend.createProject('My Game')).toBe(true);
    const project = projectsRoot().lookup('My Game') as MemoryDirectoryHandle;
    expect(project.listFolders()).toEqual([
      'assets', 'assets/audio', 'assets/audio/ambient', 'assets/audio/music', 'assets/audio/sfx', 'assets/audio/voice',
      'assets/chapters', 'assets/characters', 'assets/images', 'assets/scenes',
    ]);
    expect(project.listFiles()).toEqual(['assets/chapters/first_chapter.kvcp', 'project.json', 'styles.json']);
    expect(project.readText('assets/chapters/first_chapter.kvcp')).toBe(
      '{"name":"First chapter","description":"","nodes":[{"id":"start","x":0,"y":0,"isStartNode":true,"content":"This is the beginning","brokenLinks":[]}],"id":"","groups":[],"tags":[]}',
    );
    expect(project.readText('styles.json')).toBe(
      '[{"key":"base","description":"The style of all text.","css":["color: #ffffff"]},{"key":"link","description":"The style of linked text.","css":["color: #f50057","font-weight: bold"]}]',
    );
    const settings = JSON.parse(project.readText('project.json') ?? '');
    expect(Object.keys(settings)).toEqual(['name', 'id', 'created', 'build.splashScreens']);
    expect(settings).toMatchObject({ name: 'My Game', 'build.splashScreens': [{ builtin: 'korvel', autoAdvanceSeconds: 4 }] });
    expect(settings.id).toMatch(/^[0-9a-f]{8}$/);
  });

  it('refuses a name that is already a non-empty project folder, leaving it as it was', async () => {
    const backend = newBackend();
    await backend.createProject('Story');
    const before = (projectsRoot().lookup('Story') as MemoryDirectoryHandle).readText('project.json');
    await expect(newBackend().createProject('Story')).rejects.toThrow('A folder named "Story" already exists');
    expect((projectsRoot().lookup('Story') as MemoryDirectoryHandle).readText('project.json')).toBe(before);
  });
});

describe('browser storage: template zips', () => {
  it('unpacks a template and re-stamps its name and id, keeping other keys and the creation time', async () => {
    const manager = new ProjectManager(async () => (await origin.getDirectoryHandle('projects', { create: true })).asHandle());
    await manager.init();
    await manager.createProjectFromZip('Tale', await fixtureZipBlob('mini-template'));
    const project = projectsRoot().lookup('Tale') as MemoryDirectoryHandle;
    expect(project.listFiles()).toEqual(['.gitignore', 'assets/chapters/first_chapter.kvcp', 'assets/images/dot.svg', 'assets/scenes/Main.kvsc', 'project.json', 'styles.json']);
    expect(project.readText('assets/scenes/Main.kvsc')).toBe(await fixtureText('mini-template', 'assets/scenes/Main.kvsc'));
    const text = project.readText('project.json') ?? '';
    const settings = JSON.parse(text);
    expect(settings).toMatchObject({ name: 'Tale', created: 1700000000000, 'project.name': 'kept as it is', 'build.startScene': 'Main' });
    expect(settings.id).not.toBe('0ld1d000');
    expect(text).toBe(JSON.stringify(settings, null, 2));
  });

  it.each(['../evil.txt', 'assets/../../evil.txt', '/abs.txt', 'assets\\..\\evil.txt'])(
    'refuses a zip with the entry %j and writes nothing',
    async (entry) => {
      const backend = newBackend();
      await expect(backend.createProjectFromZip('Bad', await fixtureZipBlob('mini-template', { [entry]: 'x' }))).rejects.toThrow(UnsafePathError);
      expect(origin.listFiles()).toEqual([]);
      expect(projectsRoot()?.lookup('Bad')).toBeUndefined();
    },
  );

  it('looks up each folder once for all the files unpacked into it', async () => {
    const zip = new JSZip();
    zip.file('project.json', '{}', { createFolders: false });
    for (let i = 0; i < 40; i += 1) zip.file(`assets/images/${i}.png`, `picture ${i}`, { createFolders: false });
    const blob = new Blob([await zip.generateAsync({ type: 'uint8array' }) as Uint8Array<ArrayBuffer>]);
    const manager = new ProjectManager(async () => (await origin.getDirectoryHandle('projects', { create: true })).asHandle());
    await manager.init();
    const lookups = vi.spyOn(MemoryDirectoryHandle.prototype, 'getDirectoryHandle');
    try {
      await manager.createProjectFromZip('Gallery', blob);
      // The project's folder, then assets and assets/images once, where each file would walk them again.
      expect(lookups.mock.calls.length).toBeLessThan(10);
    } finally {
      lookups.mockRestore();
    }
    const project = projectsRoot().lookup('Gallery') as MemoryDirectoryHandle;
    expect(project.listFiles()).toHaveLength(41);
    expect(project.readText('assets/images/39.png')).toBe('picture 39');
  });

  it('refuses a file that is not a zip', async () => {
    await expect(newBackend().createProjectFromZip('Bad', new Blob(['not a zip']))).rejects.toThrow('Not a valid zip file');
  });
});

describe('browser storage: files', () => {
  async function openedProject(): Promise<BrowserStorageBackend> {
    const backend = newBackend();
    await backend.createProject('Game');
    await backend.writeFile(['assets', 'old', 'a.png'], new Uint8Array([1, 2, 3]));
    await backend.writeFile(['assets', 'old', 'deep', 'b.kvsc'], { version: 1 });
    return backend;
  }

  it('answers file operations with "No project open" while closed', async () => {
    await expect(newBackend().readDir(['assets'])).rejects.toThrow('No project open');
  });

  it('writes documents as JSON indented by two spaces and text as it is', async () => {
    const backend = await openedProject();
    expect(await backend.readFileRaw(['assets', 'old', 'deep', 'b.kvsc'])).toBe('{\n  "version": 1\n}');
    await backend.writeFile(['notes.txt'], 'not json');
    expect(await backend.readFile(['notes.txt'])).toBeNull();
    expect(await backend.readFileRaw(['notes.txt'])).toBe('not json');
    expect(await backend.readFile(['missing.json'])).toBeNull();
  });

  it('renames a folder with its whole tree and removes the old one', async () => {
    const backend = await openedProject();
    await backend.renameEntry(['assets', 'old'], 'new');
    const project = projectsRoot().lookup('Game') as MemoryDirectoryHandle;
    expect(project.listFiles().filter((path) => path.startsWith('assets/new') || path.startsWith('assets/old'))).toEqual(['assets/new/a.png', 'assets/new/deep/b.kvsc']);
    expect(Array.from(new Uint8Array(await (await backend.readFileBlob(['assets', 'new', 'a.png']))!.arrayBuffer()))).toEqual([1, 2, 3]);
  });

  it('renames a file within its folder', async () => {
    const backend = await openedProject();
    await backend.renameEntry(['assets', 'old', 'a.png'], 'hero.png');
    expect((await backend.readDir(['assets', 'old'])).map((entry) => [entry.name, entry.kind])).toEqual([['deep', 'directory'], ['hero.png', 'file']]);
  });

  it('refuses to rename onto an existing name, keeping both', async () => {
    const backend = await openedProject();
    await backend.writeFile(['assets', 'old', 'c.png'], new Uint8Array([9]));
    await expect(backend.renameEntry(['assets', 'old', 'a.png'], 'c.png')).rejects.toThrow('already exists');
    expect(await backend.fileExists(['assets', 'old', 'a.png'])).toBe(true);
    expect((await backend.readFileBlob(['assets', 'old', 'c.png']))?.size).toBe(1);
  });

  it('keeps the source when the copy of a rename fails', async () => {
    const backend = await openedProject();
    origin.options.failWritesTo?.add('b.kvsc');
    await expect(backend.renameEntry(['assets', 'old'], 'new')).rejects.toThrow('write of b.kvsc failed');
    const project = projectsRoot().lookup('Game') as MemoryDirectoryHandle;
    expect(project.listFiles().filter((path) => path.includes('/old/') || path.includes('/new/'))).toEqual(['assets/old/a.png', 'assets/old/deep/b.kvsc']);
  });

  it('keeps the source when a folder inside it cannot be listed during a rename', async () => {
    const backend = await openedProject();
    const project = projectsRoot().lookup('Game') as MemoryDirectoryHandle;
    const deep = project.lookup('assets/old/deep') as MemoryDirectoryHandle;
    deep.values = async function* () {
      yield* [];
      throw new DOMException('listing refused', 'NotReadableError');
    };
    await expect(backend.renameEntry(['assets', 'old'], 'new')).rejects.toThrow('listing refused');
    expect(project.listFiles().filter((path) => path.includes('/old/') || path.includes('/new/'))).toEqual(['assets/old/a.png', 'assets/old/deep/b.kvsc']);
  });

  it('reports a failed write and leaves the old file', async () => {
    const backend = await openedProject();
    origin.options.failWritesTo?.add('styles.json');
    const before = await backend.readFileRaw(['styles.json']);
    await expect(backend.writeFile(['styles.json'], [])).rejects.toThrow('failed');
    expect(await backend.readFileRaw(['styles.json'])).toBe(before);
  });

  it('reads bytes telling a missing file from one that cannot be read', async () => {
    const backend = await openedProject();
    expect(new TextDecoder().decode((await backend.readFileBytes(['styles.json']))!)).toBe(await backend.readFileRaw(['styles.json']));
    expect(await backend.readFileBytes(['assets', 'nope', 'a.png'])).toBeNull();
    expect(await backend.readFileBytes(['nope.png'])).toBeNull();
    origin.options.failReadsOf = new Set(['styles.json']);
    await expect(backend.readFileBytes(['styles.json'])).rejects.toThrow('styles.json cannot be read: styles.json could not be read');
  });

  it('lists a folder with every file read at once, in the storage order, with sizes and dates', async () => {
    const backend = await openedProject();
    for (const name of ['c.png', 'b.png', 'd.png']) await backend.writeFile(['assets', 'old', name], new Uint8Array(name.charCodeAt(0) - 96));
    // Each read answers on a later task, so reads issued one after the other are never in flight together.
    let inFlight = 0;
    let most = 0;
    const read = MemoryFileHandle.prototype.getFile;
    const spy = vi.spyOn(MemoryFileHandle.prototype, 'getFile').mockImplementation(async function (this: MemoryFileHandle) {
      most = Math.max(most, ++inFlight);
      await new Promise((resolve) => setTimeout(resolve, 1));
      inFlight--;
      return read.call(this);
    });
    try {
      const listing = await backend.readDir(['assets', 'old']);
      expect(listing.map((entry) => [entry.name, entry.kind, entry.size])).toEqual([
        ['a.png', 'file', 3], ['deep', 'directory', undefined], ['c.png', 'file', 3], ['b.png', 'file', 2], ['d.png', 'file', 4],
      ]);
      expect(listing.every((entry) => entry.kind === 'directory' || typeof entry.modified === 'number')).toBe(true);
      expect(most).toBe(4);
    } finally {
      spy.mockRestore();
    }
  });

  it('refuses to write a file over a folder of that name, keeping the folder', async () => {
    const backend = await openedProject();
    await backend.createFolder(['assets', 'empty']);
    await expect(backend.writeFile(['assets', 'empty'], 'text')).rejects.toThrow();
    expect((await backend.readDir(['assets'])).find((entry) => entry.name === 'empty')?.kind).toBe('directory');
  });

  it('deletes a folder with its contents', async () => {
    const backend = await openedProject();
    await backend.deleteEntry(['assets', 'old']);
    expect(await backend.fileExists(['assets', 'old', 'a.png'])).toBe(false);
    expect((await backend.readDir(['assets'])).map((entry) => entry.name)).not.toContain('old');
  });

  it.each(['../x.png', 'a/b.png', '..'])('refuses to upload a file named %j', async (name) => {
    const backend = await openedProject();
    await expect(backend.uploadFile(['assets'], new File(['x'], name))).rejects.toThrow(UnsafePathError);
  });

  it('uploads a file under its own name, replacing one of that name', async () => {
    const backend = await openedProject();
    await backend.uploadFile(['assets', 'images'], new File(['one'], 'pic.png'));
    await backend.uploadFile(['assets', 'images'], new File(['two'], 'pic.png'));
    expect(await backend.readFileRaw(['assets', 'images', 'pic.png'])).toBe('two');
  });

  // A failure is logged once, under the message of the operation the caller asked for; an
  // operation without one of its own leaves the report to the caller that shows the error.
  it.each<[string, (backend: BrowserStorageBackend) => Promise<unknown>, string[]]>([
    ['a folder below a file', (backend) => backend.createFolder(['notes.txt', 'sub']), ['createFolder failed:']],
    ['an upload below a file', (backend) => backend.uploadFile(['notes.txt', 'sub'], new File(['x'], 'pic.png')), ['uploadFile: could not resolve path - notes.txt/sub']],
    ['a missing entry deleted', (backend) => backend.deleteEntry(['assets', 'gone.png']), ['deleteEntry failed:']],
    ['a copy whose write fails', (backend) => backend.manager.copyFile(backend.getRawHandle()!, ['assets', 'old', 'deep', 'b.kvsc'], ['assets', 'b.kvsc']), ['copyFile failed:']],
    ['a write below a file', (backend) => backend.writeFile(['notes.txt', 'a.json'], {}), []],
    ['a write that fails', (backend) => backend.writeFile(['assets', 'b.kvsc'], {}), []],
    ['a rename whose copy fails', (backend) => backend.renameEntry(['assets', 'old'], 'new'), []],
  ])('logs %s once at most, and passes it on', async (_name, act, messages) => {
    const backend = await openedProject();
    await backend.writeFile(['notes.txt'], 'a file, not a folder');
    origin.options.failWritesTo?.add('b.kvsc');
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    try {
      await expect(act(backend)).rejects.toThrow();
      expect(errors.mock.calls.map((call) => call[0])).toEqual(messages);
    } finally {
      errors.mockRestore();
    }
  });
});

describe('browser storage: projects and session', () => {
  it('lists projects newest first, named by project.json or by folder', async () => {
    const backend = newBackend();
    await backend.createProject('First');
    await backend.renameProject('First', 'Renamed');
    await (await projectsRoot().getDirectoryHandle('Loose', { create: true })).getDirectoryHandle('assets', { create: true });
    await backend.createProject('Second');
    (projectsRoot().lookup('First/project.json') as MemoryFileHandle).lastModified = 1000;
    (projectsRoot().lookup('Second/project.json') as MemoryFileHandle).lastModified = 2000;
    const listed = await backend.listProjects();
    // The folder without project.json counts as modified now, so it comes first.
    expect(listed.map((project) => [project.id, project.name, project.description])).toEqual([['Loose', 'Loose', ''], ['Second', 'Second', ''], ['First', 'Renamed', '']]);
    expect(JSON.parse((projectsRoot().lookup('First') as MemoryDirectoryHandle).readText('project.json') ?? '').name).toBe('Renamed');
  });

  it('refuses to rename a project whose project.json does not parse, leaving the file', async () => {
    const backend = newBackend();
    await backend.createProject('Broken');
    await backend.writeFile(['project.json'], '{ "name": "Broken", ');
    expect(await backend.renameProject('Broken', 'Fixed')).toBe(false);
    expect(await backend.readFileRaw(['project.json'])).toBe('{ "name": "Broken", ');
  });

  it('restores the session from the stored handle and forgets it on clear', async () => {
    const backend = newBackend();
    await backend.createProject('Kept');
    await backend.saveSession();
    const restored = newBackend();
    expect(await restored.restoreSession()).toBe(true);
    expect(JSON.parse((await restored.readFileRaw(['project.json'])) ?? '').name).toBe('Kept');
    await restored.clearSession();
    expect(await newBackend().restoreSession()).toBe(false);
  });

  it('exports the whole project as an archive with stored entries', async () => {
    const backend = newBackend();
    await backend.createProject('Zipped');
    const manager = backend.manager;
    const { prepareDownload } = await import('../archive/projectDownload');
    const prepared = await prepareDownload(manager.downloadSource(backend.getRawHandle()!), [[]], 'My Game', 'korvel');
    expect(prepared?.fileName).toBe('My Game.korvel');
    const zip = await JSZip.loadAsync(await prepared!.blob.arrayBuffer());
    const files = Object.values(zip.files).filter((file) => !file.dir);
    expect(files.map((file) => file.name).sort()).toEqual(['assets/chapters/first_chapter.kvcp', 'project.json', 'styles.json']);
    // Stored entries keep their bytes verbatim inside the archive.
    const raw = new TextDecoder('latin1').decode(await prepared!.blob.arrayBuffer());
    expect(raw).toContain((await backend.readFileRaw(['styles.json'])) ?? 'missing');
  });
});
