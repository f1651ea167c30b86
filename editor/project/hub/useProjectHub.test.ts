// The hub's create action in the desktop host, over the fake host's disk: a folder of the
// new name that already holds files is refused, the refusal is what the dialog shows, and
// nothing in the folder changes.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetDefaultBackend } from '../backends/defaultBackend';
import { createFakeDesktopHost, type FakeDesktopHost } from '../testing/fakeDesktopHost';
import { memoryLocalStorage } from '../testing/memoryLocalStorage';
import { PROJECT_TEMPLATES } from './projectTemplates';
import { useProjectHub } from './useProjectHub';

const blankZip = readFileSync(fileURLToPath(new URL('../../../project templates/blank.zip', import.meta.url)));
let host: FakeDesktopHost;
let uninstall: () => void;

beforeEach(() => {
  vi.stubGlobal('localStorage', memoryLocalStorage());
  vi.stubGlobal('fetch', async () => new Response(new Blob([blankZip])));
  host = createFakeDesktopHost();
  uninstall = host.install();
  resetDefaultBackend();
});

afterEach(() => {
  uninstall();
  vi.unstubAllGlobals();
  resetDefaultBackend();
});

describe('creating a project in the desktop host', () => {
  const blank = PROJECT_TEMPLATES.find((template) => template.id === 'blank')!;

  it('refuses a folder of that name with files in it and leaves them alone', async () => {
    host.writeText('/home/ada/Games/Tale/notes.txt', 'keep me');
    host.folderAnswers.push('/home/ada/Games');
    const opened: unknown[] = [];
    const hub = useProjectHub({ open: (...args) => opened.push(args), openBackend: (...args) => opened.push(args) });
    const outcome = await hub.createProject(blank, 'Tale', 'browser', false);
    expect(outcome).toEqual({ message: 'A folder named "Tale" already exists' });
    expect(host.filesBelow('/home/ada/Games/Tale')).toEqual(['notes.txt']);
    expect(host.readText('/home/ada/Games/Tale/notes.txt')).toBe('keep me');
    expect(opened).toEqual([]);
  });

  it('creates the template in a new folder, lists it and hands the opened backend on without git', async () => {
    host.folderAnswers.push('/home/ada/Games');
    const opened: unknown[][] = [];
    const hub = useProjectHub({ open: (...args) => opened.push(args), openBackend: (...args) => opened.push(args) });
    expect(await hub.createProject(blank, '  Saga  ', 'browser', true)).toBeNull();
    expect(host.filesBelow('/home/ada/Games/Saga')).toEqual(['assets/chapters/first_chapter.kvcp', 'file-metas.json', 'project.json', 'styles.json', 'styles.kvsc']);
    expect(JSON.parse(host.readText('/home/ada/Games/Saga/project.json')!).name).toBe('Saga');
    expect(hub.projects.value.map((project) => [project.name, project.path, project.missing])).toEqual([['Saga', '/home/ada/Games/Saga', false]]);
    expect(opened).toHaveLength(1);
    expect(opened[0][1]).toBe(false);
  });
});

describe('listing desktop projects', () => {
  it('marks a listed project whose folder is gone as missing, and clears the mark once it is back', async () => {
    host.writeText('/home/ada/Games/Here/project.json', JSON.stringify({ name: 'Here' }));
    localStorage.setItem('desktop_recent_projects', JSON.stringify([
      { name: 'Gone', path: '/home/ada/Games/Gone' },
      { name: 'Here', path: '/home/ada/Games/Here' },
    ]));
    const opened: unknown[][] = [];
    const hub = useProjectHub({ open: (...args) => opened.push(args), openBackend: (...args) => opened.push(args) });
    await hub.loadProjects();
    expect(hub.projects.value.map((project) => [project.name, project.missing])).toEqual([['Gone', true], ['Here', false]]);
    expect(hub.activeTab.value).toBe('projects');

    host.writeText('/home/ada/Games/Gone/project.json', JSON.stringify({ name: 'Gone' }));
    await hub.refreshMissing(hub.projects.value[0]);
    expect(hub.projects.value[0].missing).toBe(false);
    await hub.openListed(hub.projects.value[1]);
    expect(opened).toEqual([['/home/ada/Games/Here', false]]);
  });
});
