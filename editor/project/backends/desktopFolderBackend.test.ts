import JSZip from 'jszip';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { DesktopFolderBackend, LAST_DESKTOP_PROJECT_KEY, RECENT_DESKTOP_PROJECTS_KEY } from './desktopFolderBackend';
import { UnsafePathError } from '../projectPath';
import { createFakeDesktopHost, type FakeDesktopHost } from '../testing/fakeDesktopHost';
import { fixtureText, fixtureZipBlob } from '../testing/fixtureZip';
import { memoryLocalStorage } from '../testing/memoryLocalStorage';

let host: FakeDesktopHost;
let uninstall: () => void;

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryLocalStorage());
  host = createFakeDesktopHost();
  uninstall = host.install();
});

afterEach(() => {
  uninstall();
  vi.unstubAllGlobals();
});

async function newProject(name = 'Story'): Promise<DesktopFolderBackend> {
  const backend = new DesktopFolderBackend();
  host.folderAnswers.push('/home/ada/Games');
  expect(await backend.createProject(name)).toBe(true);
  return backend;
}

describe('desktop folder: new project', () => {
  it('lays out the scaffold under the chosen parent, documents indented by two spaces', async () => {
    const backend = await newProject();
    expect(backend.basePath).toBe('/home/ada/Games/Story');
    expect(host.filesBelow('/home/ada/Games/Story')).toEqual(['assets/chapters/first_chapter.kvcp', 'project.json', 'styles.json']);
    for (const folder of ['scenes', 'characters', 'images', 'chapters', 'audio/sfx', 'audio/music', 'audio/ambient', 'audio/voice']) {
      expect(host.entries.get(`/home/ada/Games/Story/assets/${folder}`)?.kind).toBe('dir');
    }
    expect(host.readText('/home/ada/Games/Story/assets/chapters/first_chapter.kvcp')).toBe(JSON.stringify({
      id: 'first_chapter', name: 'First chapter', description: '',
      nodes: [{ id: 'start', x: 0, y: 0, isStartNode: true, content: 'This is the beginning', brokenLinks: [] }], tags: [],
    }, null, 2));
    expect(host.readText('/home/ada/Games/Story/styles.json')).toBe(JSON.stringify([
      { key: 'base', description: 'The style of all text.', css: ['color: #ffffff'] },
      { key: 'link', description: 'The style of linked text.', css: ['color: #f50057', 'font-weight: bold'] },
    ], null, 2));
    const settings = JSON.parse(host.readText('/home/ada/Games/Story/project.json') ?? '');
    expect(Object.keys(settings)).toEqual(['name', 'id', 'created']);
    expect(localStorage.getItem(LAST_DESKTOP_PROJECT_KEY)).toBe('/home/ada/Games/Story');
  });

  it('answers false when the folder dialog is cancelled', async () => {
    host.folderAnswers.push(null);
    expect(await new DesktopFolderBackend().createProject('Story')).toBe(false);
    expect(host.filesBelow('')).toEqual([]);
  });

  it('refuses to create over a folder that already has files', async () => {
    host.writeText('/home/ada/Games/Story/notes.txt', 'mine');
    host.folderAnswers.push('/home/ada/Games');
    await expect(new DesktopFolderBackend().createProject('Story')).rejects.toThrow('already exists');
    expect(host.filesBelow('/home/ada/Games/Story')).toEqual(['notes.txt']);
  });
});

describe('desktop folder: zips', () => {
  it('unpacks a template and re-stamps project.json', async () => {
    const backend = new DesktopFolderBackend();
    host.folderAnswers.push('/home/ada');
    expect(await backend.createProjectFromZip('Tale', await fixtureZipBlob('mini-template'))).toBe(true);
    expect(host.filesBelow('/home/ada/Tale')).toEqual(['.gitignore', 'assets/chapters/first_chapter.kvcp', 'assets/images/dot.svg', 'assets/scenes/Main.kvsc', 'project.json', 'styles.json']);
    expect(host.readText('/home/ada/Tale/assets/scenes/Main.kvsc')).toBe(await fixtureText('mini-template', 'assets/scenes/Main.kvsc'));
    expect(JSON.parse(host.readText('/home/ada/Tale/project.json') ?? '')).toMatchObject({ name: 'Tale', created: 1700000000000, 'project.name': 'kept as it is' });
  });

  it.each([
    ['a traversal entry', 'assets/../../../.bashrc'],
    // Names the system would refuse only after the files before them were written.
    ['a name of 300 bytes', `assets/${'n'.repeat(300)}.png`],
    ['a path of 5 kB', `${Array.from({ length: 50 }, () => 'd'.repeat(100)).join('/')}/x.png`],
  ])('refuses %s before asking for a folder, writing nothing', async (_what, name) => {
    host.folderAnswers.push('/home/ada');
    const zip = await fixtureZipBlob('mini-template', { [name]: 'evil' });
    await expect(new DesktopFolderBackend().createProjectFromZip('Tale', zip)).rejects.toThrow(UnsafePathError);
    expect([...host.entries.keys()]).toEqual(['/']);
    expect(host.calls.some(([cmd]) => cmd === 'plugin:dialog|open')).toBe(false);
  });

  it('exports the project through the save dialog as an archive', async () => {
    const backend = await newProject();
    host.entries.set('/home/ada/Downloads', { kind: 'dir' });
    host.saveAnswers.push('/home/ada/Downloads/Story.korvel');
    await backend.downloadFiles([[]], 'Story', 'korvel');
    const saved = host.entries.get('/home/ada/Downloads/Story.korvel');
    if (saved?.kind !== 'file') throw new Error('nothing saved');
    const zip = await JSZip.loadAsync(saved.bytes);
    expect(Object.keys(zip.files).filter((name) => !zip.files[name].dir).sort()).toEqual(['assets/chapters/first_chapter.kvcp', 'project.json', 'styles.json']);
  });
});

describe('desktop folder: files', () => {
  it('renames a folder within its parent and refuses a taken name', async () => {
    const backend = await newProject();
    await backend.writeFile(['assets', 'old', 'a.txt'], 'a');
    await backend.renameEntry(['assets', 'old'], 'new');
    expect(host.readText('/home/ada/Games/Story/assets/new/a.txt')).toBe('a');
    expect(host.entries.has('/home/ada/Games/Story/assets/old')).toBe(false);
    await expect(backend.renameEntry(['assets', 'new'], 'images')).rejects.toThrow('already exists');
    await expect(backend.renameEntry(['assets', 'new'], '../../escape')).rejects.toThrow(UnsafePathError);
  });

  it('deletes entries and passes the host error of a failed write to the caller', async () => {
    const backend = await newProject();
    await backend.deleteEntry(['assets', 'chapters']);
    expect(await backend.fileExists(['assets', 'chapters', 'first_chapter.kvcp'])).toBe(false);
    host.failWrites.add('/home/ada/Games/Story/styles.json');
    const before = host.readText('/home/ada/Games/Story/styles.json');
    await expect(backend.writeFile(['styles.json'], [])).rejects.toThrow('No space left on device');
    expect(host.readText('/home/ada/Games/Story/styles.json')).toBe(before);
  });

  it('reads by value: null for missing or non-JSON files, [] for a missing folder', async () => {
    const backend = await newProject();
    await backend.writeFile(['notes.txt'], 'not json');
    expect(await backend.readFile(['notes.txt'])).toBeNull();
    expect(await backend.readFileRaw(['notes.txt'])).toBe('not json');
    expect(await backend.readFileBlob(['nope.png'])).toBeNull();
    expect(await backend.readDir(['nope'])).toEqual([]);
    expect((await backend.readDir(['assets'])).map((entry) => [entry.name, entry.kind, entry.id])).toContainEqual(['scenes', 'directory', 'assets/scenes']);
  });

  it('reads bytes telling a missing file from one the host refuses to read', async () => {
    const backend = await newProject();
    expect(new TextDecoder().decode((await backend.readFileBytes(['styles.json']))!)).toBe(host.readText('/home/ada/Games/Story/styles.json'));
    expect(await backend.readFileBytes(['assets', 'nope.png'])).toBeNull();
    host.failReads.add('/home/ada/Games/Story/styles.json');
    await expect(backend.readFileBytes(['styles.json'])).rejects.toThrow('styles.json cannot be read: read failed: /home/ada/Games/Story/styles.json: Permission denied');
    expect(await backend.readFileBlob(['styles.json'])).toBeNull();
  });

  it('refuses path segments that would leave the project', async () => {
    const backend = await newProject();
    await expect(backend.writeFile(['..', 'outside.txt'], 'x')).rejects.toThrow(UnsafePathError);
    await expect(backend.uploadFile(['assets'], new File(['x'], '..'))).rejects.toThrow(UnsafePathError);
  });
});

describe('desktop folder: sessions and the recent list', () => {
  it('opens an absolute path without a dialog only when it exists, and asks for a bare name', async () => {
    host.writeText('/home/ada/Story/project.json', '{}');
    const backend = new DesktopFolderBackend();
    expect(await backend.openProject('/home/ada/Story')).toBe(true);
    expect(await backend.openProject('C:\\Games\\Story')).toBe(false);
    expect(host.calls.some(([cmd]) => cmd === 'plugin:dialog|open')).toBe(false);
    host.folderAnswers.push('/home/ada/Story');
    expect(await backend.openProject('Story')).toBe(true);
    expect(host.calls.filter(([cmd]) => cmd === 'plugin:dialog|open')).toHaveLength(1);
  });

  it('keeps ten recent projects, most recent first, without duplicates', async () => {
    const backend = new DesktopFolderBackend();
    for (let index = 1; index <= 11; index += 1) {
      host.writeText(`/p/Game${index}/project.json`, JSON.stringify({ name: `Game ${index}` }));
      await backend.openProject(`/p/Game${index}`);
      await backend.saveSession();
    }
    await backend.openProject('/p/Game5');
    await backend.saveSession();
    const recent = JSON.parse(localStorage.getItem(RECENT_DESKTOP_PROJECTS_KEY) ?? '[]') as Array<{ name: string; path: string }>;
    expect(recent.map((entry) => entry.path)).toEqual(['/p/Game5', '/p/Game11', '/p/Game10', '/p/Game9', '/p/Game8', '/p/Game7', '/p/Game6', '/p/Game4', '/p/Game3', '/p/Game2']);
    expect(recent[0].name).toBe('Game5');
    const listed = await backend.listProjects();
    expect(listed[0]).toMatchObject({ id: '/p/Game5', path: '/p/Game5', name: 'Game 5' });
    expect(listed[0].modified).toBeGreaterThan(0);
  });

  it('restores the last project when it still exists and forgets it otherwise', async () => {
    const backend = await newProject();
    await backend.clearSession();
    expect(await new DesktopFolderBackend().restoreSession()).toBe(false);
    localStorage.setItem(LAST_DESKTOP_PROJECT_KEY, '/home/ada/Games/Story');
    const restored = new DesktopFolderBackend();
    expect(await restored.restoreSession()).toBe(true);
    expect(restored.basePath).toBe('/home/ada/Games/Story');
    localStorage.setItem(LAST_DESKTOP_PROJECT_KEY, '/gone');
    expect(await new DesktopFolderBackend().restoreSession()).toBe(false);
    expect(localStorage.getItem(LAST_DESKTOP_PROJECT_KEY)).toBeNull();
  });

  it('renames only project.json and the recent entry; deleting forgets without touching files', async () => {
    const backend = await newProject();
    expect(await backend.renameProject('/home/ada/Games/Story', 'Saga')).toBe(true);
    expect(JSON.parse(host.readText('/home/ada/Games/Story/project.json') ?? '').name).toBe('Saga');
    expect(JSON.parse(localStorage.getItem(RECENT_DESKTOP_PROJECTS_KEY) ?? '[]')[0]).toEqual({ name: 'Saga', path: '/home/ada/Games/Story' });
    await backend.deleteProject('/home/ada/Games/Story');
    expect(await backend.listProjects()).toEqual([]);
    expect(host.filesBelow('/home/ada/Games/Story')).toHaveLength(3);
  });
});

describe('desktop folder: the folder dialog', () => {
  function dialogOptions(): unknown[] {
    return host.calls.filter(([cmd]) => cmd === 'plugin:dialog|open').map(([, args]) => (args as { options: unknown }).options);
  }

  it('says what it asks for, and starts where the last one ended', async () => {
    await newProject('Story');
    host.folderAnswers.push('/home/ada/Games/Story');
    await new DesktopFolderBackend().openProject('Story');
    host.folderAnswers.push(null);
    await new DesktopFolderBackend().createProject('Other');
    expect(dialogOptions()).toEqual([
      { title: 'Choose the folder to create the project in', acceptLabel: 'Create Project Here', directory: true, multiple: false },
      { title: 'Open the project\'s folder', acceptLabel: 'Open Project', defaultPath: '/home/ada/Games', directory: true, multiple: false },
      // An opened project's folder leaves its parent as the place to start.
      { title: 'Choose the folder to create the project in', acceptLabel: 'Create Project Here', defaultPath: '/home/ada/Games', directory: true, multiple: false },
    ]);
  });
});
