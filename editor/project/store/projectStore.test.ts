import 'fake-indexeddb/auto';
import JSZip from 'jszip';
import { createPinia, setActivePinia } from 'pinia';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createApp } from 'vue';
import { createStorePersistence, flushStorePersistence } from '../../shell/storePersistence';
import { BrowserStorageBackend } from '../backends/browserStorageBackend';
import { DesktopFolderBackend } from '../backends/desktopFolderBackend';
import { NameTakenError } from '../freeNames';
import { ProjectManager } from '../backends/projectManager';
import { useProjectStore } from './projectStore';
import { useDialog } from '../../shell/useDialog';
import type { FileEntry, StorageBackend, WriteData } from '../backends/storageBackend';
import { createFakeDesktopHost } from '../testing/fakeDesktopHost';
import { memoryLocalStorage } from '../testing/memoryLocalStorage';
import { keepMemoryHandlesThroughClone, MemoryDirectoryHandle, writeMemoryFiles } from '../testing/memoryDirectoryHandle';

const holder = vi.hoisted(() => ({ backend: null as StorageBackend | null }));
vi.mock('../backends/defaultBackend', () => ({
  getDefaultBackend: () => holder.backend,
  resetDefaultBackend: () => undefined,
  canUseDeviceFolders: () => false,
}));

let origin: MemoryDirectoryHandle;
let storage: Storage;
let restoreClone: () => void;

function projectsRoot(): MemoryDirectoryHandle {
  return origin.lookup('projects') as MemoryDirectoryHandle;
}

function project(name = 'Game'): MemoryDirectoryHandle {
  return projectsRoot().lookup(name) as MemoryDirectoryHandle;
}

function newBackend(): BrowserStorageBackend {
  return new BrowserStorageBackend(new ProjectManager(async () => (await origin.getDirectoryHandle('projects', { create: true })).asHandle()));
}

/** Writes files into a project folder, "/"-separated paths to text. */
async function writeFiles(name: string, files: Record<string, string>): Promise<void> {
  const projects = await origin.getDirectoryHandle('projects', { create: true });
  await writeMemoryFiles(await projects.getDirectoryHandle(name, { create: true }), files);
}

function json(name: string, path: string): unknown {
  const text = project(name).readText(path);
  return text === null ? null : JSON.parse(text);
}

function freshStore() {
  // A reload leaves the page, which writes what the stores still hold back.
  flushStorePersistence();
  const pinia = createPinia();
  pinia.use(createStorePersistence(() => storage));
  // Pinia applies plugins only once it is installed into an application.
  createApp({}).use(pinia);
  setActivePinia(pinia);
  return useProjectStore();
}

const SCENE = (script = '', extra: Record<string, unknown> = {}) => JSON.stringify({
  version: 1, name: '', description: '',
  root: { id: '__root__', name: 'Scene', type: 'container', props: { script, ...extra }, children: [] },
});

const BASIC: Record<string, string> = {
  'project.json': JSON.stringify({ name: 'My Game', id: 'abcd1234', 'project.name': 'kept as it is', 'build.splashScreens': [] }),
  'styles.json': JSON.stringify([{ key: 'base', css: [] }]),
  'assets/images/hero.png': 'png',
  'assets/ui/box.png': 'box',
  'assets/ui/deep/panel.png': 'panel',
  'assets/scenes/Main.kvsc': SCENE(),
};

async function openBasic(files: Record<string, string> = BASIC) {
  await writeFiles('Game', files);
  holder.backend = newBackend();
  const store = freshStore();
  expect(await store.openProject('Game')).toBe(true);
  return store;
}

function entry(store: ReturnType<typeof useProjectStore>, name: string): FileEntry {
  const found = store.fileEntries.find((candidate) => candidate.name === name);
  if (!found) throw new Error(`no entry ${name} in ${store.currentPath.join('/')}`);
  return found;
}

function idOf(store: ReturnType<typeof useProjectStore>, path: string): string | undefined {
  return store.getFileMeta(path)?.id;
}

beforeEach(() => {
  // A store of the last test may still hold a write back; it lands before the slate is wiped.
  flushStorePersistence();
  origin = new MemoryDirectoryHandle('');
  storage = memoryLocalStorage();
  restoreClone = keepMemoryHandlesThroughClone();
  indexedDB.deleteDatabase('revealer_fs');
});

afterEach(() => restoreClone());

describe('opening a project', () => {
  it('rebuilds a registry in the older array form, registering only files under assets/', async () => {
    const store = await openBasic({
      ...BASIC,
      'file-metas.json': JSON.stringify([{ path: 'assets/images/hero.png' }]),
      'notes.txt': 'root file',
      'assets/fonts/Nova Mono/NovaMono-400.woff2': 'font',
      'assets/readme': 'no extension',
    });
    const registry = json('Game', 'file-metas.json') as { version: number; assets: Record<string, { path: string; type: string; copyToBuild: boolean; props: object }> };
    expect(registry.version).toBe(1);
    const byPath = Object.fromEntries(Object.values(registry.assets).map((record) => [record.path, record]));
    expect(Object.keys(byPath).sort()).toEqual([
      'assets/fonts/Nova Mono/NovaMono-400.woff2', 'assets/images/hero.png', 'assets/readme',
      'assets/scenes/Main.kvsc', 'assets/ui/box.png', 'assets/ui/deep/panel.png',
    ]);
    expect(byPath['assets/fonts/Nova Mono/NovaMono-400.woff2']).toEqual({ path: 'assets/fonts/Nova Mono/NovaMono-400.woff2', type: 'font', copyToBuild: true, props: { fontFamily: 'NovaMono-400' } });
    expect(byPath['assets/readme']).toMatchObject({ type: 'other', copyToBuild: false });
    expect(Object.keys(registry.assets).every((id) => /^[0-9a-f-]{36}$/.test(id))).toBe(true);
    expect(store.allFonts.map((meta) => meta.name)).toEqual(['NovaMono-400']);
    expect(store.projectLoaded).toBe(true);
  });

  it.each([
    ['an unknown version', JSON.stringify({ version: 2, assets: {} })],
    ['no file at all', null],
  ])('rebuilds a registry with %s', async (_case, text) => {
    const files = { ...BASIC };
    if (text !== null) files['file-metas.json'] = text;
    const store = await openBasic(files);
    expect(store.getFilesOfType('image').map((meta) => meta.path).sort()).toEqual(['assets/images/hero.png', 'assets/ui/box.png', 'assets/ui/deep/panel.png']);
  });

  it('keeps a valid registry with its ids and props', async () => {
    const store = await openBasic({
      ...BASIC,
      'file-metas.json': JSON.stringify({ version: 1, assets: { 'id-main': { path: 'assets/scenes/Main.kvsc', type: 'scene', copyToBuild: true, props: { subScene: true } } } }),
    });
    expect(store.getFileMeta('assets/scenes/Main.kvsc')).toMatchObject({ id: 'id-main', name: 'Main', extension: 'kvsc', containingPath: ['assets', 'scenes'] });
    expect(store.getFilesOfType('scene')).toEqual([]);
    expect(store.getFilesOfType('subscene').map((meta) => meta.id)).toEqual(['id-main']);
  });

  it('takes name, id, styles and variables from the files and opens the file manager', async () => {
    const store = await openBasic({ ...BASIC, 'variables.json': JSON.stringify({ wait_time: 0 }) });
    expect(store.projectName).toBe('My Game');
    expect(store.projectID).toBe('abcd1234');
    expect(store.styles).toEqual([{ key: 'base', css: [] }]);
    expect(store.variables).toEqual({ wait_time: 0 });
    expect(store.isFileManagerOpen).toBe(true);
    expect(store.isAnimationWindowOpen).toBe(false);
    expect(store.currentPath).toEqual(['assets']);
  });

  it('opens a project without "name" under its folder name', async () => {
    const store = await openBasic({ ...BASIC, 'project.json': '{}' });
    expect(store.projectName).toBe('Game');
  });

  it.each([
    [{}, []],
    [{ 'build.includeKorvelSplashScreen': true }, [{ builtin: 'korvel', autoAdvanceSeconds: 4 }]],
    [{ 'build.includeKorvelSplashScreen': true, 'build.includeMadeByHumansSplashScreen': true }, [{ builtin: 'korvel', autoAdvanceSeconds: 4 }, { builtin: 'madeByHumans' }]],
    [{ 'build.includeMadeByHumansSplashScreen': true }, [{ builtin: 'madeByHumans' }]],
  ])('migrates the legacy splash flags %j on open, stamping the version and keeping other keys', async (legacy, expected) => {
    await openBasic({ ...BASIC, 'project.json': JSON.stringify({ name: 'Old', 'project.name': 'kept', ...legacy }) });
    const settings = json('Game', 'project.json') as Record<string, unknown>;
    expect(settings['build.splashScreens']).toEqual(expected);
    expect(settings).toMatchObject({ ...legacy, 'project.name': 'kept', 'project.korvelVersion': '0.8.7' });
    expect(project('Game').readText('project.json')).toBe(JSON.stringify(settings, null, 2));
  });

  it('leaves project.json alone when the splash list is present', async () => {
    await openBasic();
    expect(project('Game').readText('project.json')).toBe(BASIC['project.json']);
  });

  it.each(['project.json', 'styles.json', 'variables.json'])('stops at a %s that is not JSON and leaves it as it was', async (file) => {
    await writeFiles('Game', { ...BASIC, [file]: '{ not json' });
    holder.backend = newBackend();
    const store = freshStore();
    await expect(store.openProject('Game')).rejects.toThrow(file);
    expect(store.projectLoaded).toBe(false);
    expect(project('Game').readText(file)).toBe('{ not json');
  });

  it.each([
    ['styles.json', (store: ReturnType<typeof useProjectStore>) => store.addStyle({ key: 'title', css: [] })],
    ['variables.json', (store: ReturnType<typeof useProjectStore>) => store.addVariable('gold', 1)],
  ])('never replaces a %s that did not parse, and says so once', async (file, change) => {
    await writeFiles('Game', { ...BASIC, [file]: '[{ not json' });
    holder.backend = newBackend();
    const store = freshStore();
    await expect(store.openProject('Game')).rejects.toThrow(file);
    const dialog = useDialog();
    const shown = dialog.shownCount.value;
    await change(store);
    await change(store);
    expect(project('Game').readText(file)).toBe('[{ not json');
    expect(dialog.shownCount.value).toBe(shown + 1);
    expect(dialog.state.message).toMatch(`${file} could not be read when the project was opened`);
    dialog.closeDialog();
  });

  it('answers false and stays closed when the backend refuses', async () => {
    holder.backend = newBackend();
    const store = freshStore();
    expect(await store.openProject('Missing')).toBe(false);
    expect(store.projectLoaded).toBe(false);
    expect(store.activeBackend).toBeNull();
  });

  it('follows the module switches of the project', async () => {
    const store = await openBasic({ ...BASIC, 'project.json': JSON.stringify({ 'modules.narrative': false, 'modules.3d': true }) });
    expect(store.isEditorTypeModuleEnabled('chapter')).toBe(false);
    expect(store.isEditorTypeModuleEnabled('scene3d')).toBe(true);
    expect(store.isEditorTypeModuleEnabled('image')).toBe(true);
    store.openFile(['assets', 'chapters', 'a.kvcp']);
    store.openFile(['assets', 'w.kv3d']);
    expect(store.openFilesAndWindows.map((window) => window.editorType)).toEqual(['scene3d']);
  });
});

describe('file operations keep the registry in step', () => {
  it('registers listed files without records and attaches their records', async () => {
    const store = await openBasic({ ...BASIC, 'file-metas.json': JSON.stringify({ version: 1, assets: {} }) });
    await store.readDir(['assets', 'images']);
    expect(entry(store, 'hero.png').meta).toMatchObject({ path: 'assets/images/hero.png', type: 'image' });
    await store.readDir([]);
    expect(store.getFileMeta('project.json')).toBeUndefined();
  });

  it('renames a file and a folder keeping the ids', async () => {
    const store = await openBasic();
    const box = idOf(store, 'assets/ui/box.png');
    const panel = idOf(store, 'assets/ui/deep/panel.png');
    const hero = idOf(store, 'assets/images/hero.png');
    await store.readDir(['assets']);
    await store.renameEntry(entry(store, 'ui'), 'hud');
    expect(idOf(store, 'assets/hud/box.png')).toBe(box);
    expect(store.getFileMeta('assets/hud/deep/panel.png')).toMatchObject({ id: panel, containingPath: ['assets', 'hud', 'deep'] });
    await store.readDir(['assets', 'images']);
    await store.renameEntry(entry(store, 'hero.png'), 'Hero.webp');
    expect(store.getFileMeta('assets/images/Hero.webp')).toMatchObject({ id: hero, name: 'Hero', extension: 'webp' });
    const registry = json('Game', 'file-metas.json') as { assets: Record<string, { path: string }> };
    expect(registry.assets[box!].path).toBe('assets/hud/box.png');
    expect(project('Game').lookup('assets/ui')).toBeUndefined();
  });

  it('moves files into a folder keeping their ids, skipping folders', async () => {
    const store = await openBasic();
    const box = idOf(store, 'assets/ui/box.png');
    await store.readDir(['assets', 'ui']);
    await store.moveEntries([entry(store, 'box.png'), entry(store, 'deep')], ['assets', 'images']);
    expect(store.getFileMeta('assets/images/box.png')).toMatchObject({ id: box, containingPath: ['assets', 'images'] });
    expect(project('Game').readText('assets/images/box.png')).toBe('box');
    expect(project('Game').lookup('assets/ui/box.png')).toBeUndefined();
    expect(project('Game').lookup('assets/ui/deep/panel.png')).toBeDefined();
  });

  it('keeps a file where it was, with its record, when its copy cannot be written', async () => {
    const store = await openBasic();
    const box = idOf(store, 'assets/ui/box.png');
    await store.readDir(['assets', 'ui']);
    const upload = vi.spyOn(store.activeBackend!, 'uploadFile').mockRejectedValueOnce(new Error('disk full'));
    await expect(store.moveEntries([entry(store, 'box.png')], ['assets', 'images'])).rejects.toThrow('disk full');
    expect(upload).toHaveBeenCalledOnce();
    expect(project('Game').readText('assets/ui/box.png')).toBe('box');
    expect(store.getFileMeta('assets/ui/box.png')?.id).toBe(box);
  });

  it('deletes a folder with its contents and drops their records', async () => {
    const store = await openBasic();
    await store.readDir(['assets']);
    await store.deleteEntries([entry(store, 'ui')]);
    expect(store.getFilesOfType('image').map((meta) => meta.path)).toEqual(['assets/images/hero.png']);
    const registry = json('Game', 'file-metas.json') as { assets: Record<string, { path: string }> };
    expect(Object.values(registry.assets).map((record) => record.path).sort()).toEqual(['assets/images/hero.png', 'assets/scenes/Main.kvsc']);
  });

  it('duplicates hero.png twice as "hero copy.png" and "hero copy 2.png", each registered', async () => {
    const store = await openBasic();
    await store.readDir(['assets', 'images']);
    expect(await store.duplicateFile(entry(store, 'hero.png'))).toBe('hero copy.png');
    expect(await store.duplicateFile(entry(store, 'hero.png'))).toBe('hero copy 2.png');
    expect(store.fileEntries.map((listed) => listed.name).sort()).toEqual(['hero copy 2.png', 'hero copy.png', 'hero.png']);
    expect(project('Game').readText('assets/images/hero copy 2.png')).toBe('png');
    expect(store.getFileMeta('assets/images/hero copy 2.png')?.type).toBe('image');
  });

  it('creates documents from their defaults, sized from the display settings', async () => {
    const store = await openBasic({ ...BASIC, 'project.json': JSON.stringify({ 'display.width': 1920, 'display.height': 1080, 'build.splashScreens': [] }) });
    await store.createSceneFile(['assets', 'scenes', 'Intro.kvsc']);
    await store.createCharacterFile(['assets', 'characters', 'Mr. Bean 2.kvch']);
    expect(json('Game', 'assets/scenes/Intro.kvsc')).toMatchObject({ name: 'Intro', root: { name: 'Intro', w: 1920, h: 1080 } });
    expect(json('Game', 'assets/characters/Mr. Bean 2.kvch')).toMatchObject({ key: 'mr__bean_2', name: 'Mr. Bean 2' });
    expect(store.getFileMeta('assets/scenes/Intro.kvsc')?.type).toBe('scene');
  });

  it('uploads a file and registers it', async () => {
    const store = await openBasic();
    await store.readDir(['assets', 'images']);
    await store.uploadFile(['assets', 'audio', 'sfx'], new File(['wav'], 'click.wav'));
    expect(store.allSFX.map((meta) => meta.name)).toEqual(['click']);
    expect(store.currentPath).toEqual(['assets', 'images']);
  });
});

describe('a taken name is never replaced', () => {
  it('refuses to create a file over an existing one', async () => {
    const store = await openBasic();
    await expect(store.createSceneFile(['assets', 'scenes', 'Main.kvsc'])).rejects.toThrow(NameTakenError);
    expect(project('Game').readText('assets/scenes/Main.kvsc')).toBe(BASIC['assets/scenes/Main.kvsc']);
  });

  it('refuses a file name that a folder has', async () => {
    const store = await openBasic();
    await expect(store.createFile(['assets', 'ui'], 'deep', 'x')).rejects.toThrow('An entry named "deep" already exists in assets/ui');
  });

  it('refuses to rename onto an existing name and keeps both files and records', async () => {
    const store = await openBasic({ ...BASIC, 'assets/images/villain.png': 'villain' });
    const hero = idOf(store, 'assets/images/hero.png');
    await store.readDir(['assets', 'images']);
    await expect(store.renameEntry(entry(store, 'hero.png'), 'villain.png')).rejects.toThrow(NameTakenError);
    expect(project('Game').readText('assets/images/villain.png')).toBe('villain');
    expect(project('Game').readText('assets/images/hero.png')).toBe('png');
    expect(idOf(store, 'assets/images/hero.png')).toBe(hero);
  });

  it('moves the other files but leaves one whose name the folder has, and says which', async () => {
    const store = await openBasic({ ...BASIC, 'assets/images/box.png': 'other box', 'assets/ui/lid.png': 'lid' });
    const box = idOf(store, 'assets/ui/box.png');
    await store.readDir(['assets', 'ui']);
    await expect(store.moveEntries([entry(store, 'box.png'), entry(store, 'lid.png')], ['assets', 'images'])).rejects.toThrow('"box.png" already exists in assets/images');
    expect(project('Game').readText('assets/images/box.png')).toBe('other box');
    expect(project('Game').readText('assets/ui/box.png')).toBe('box');
    expect(project('Game').readText('assets/images/lid.png')).toBe('lid');
    expect(idOf(store, 'assets/ui/box.png')).toBe(box);
    expect(store.fileEntries.map((listed) => listed.name)).toEqual(['box.png', 'deep']);
  });
});

describe('a move', () => {
  /**
   * A backend whose uploads of the named files report success but land what `landed` makes
   * of the bytes: nothing (null), as a browser backend does when it cannot resolve the
   * folder, or other bytes, as a copy that goes wrong on the way.
   */
  function badUploads(target: StorageBackend, names: string[], landed: (bytes: Uint8Array) => Uint8Array | null): StorageBackend {
    return new Proxy(target, {
      get(object, key, receiver) {
        if (key !== 'uploadFile') return Reflect.get(object, key, receiver) as unknown;
        return async (folder: string[], file: File) => {
          if (!names.includes(file.name)) return object.uploadFile(folder, file);
          const bytes = landed(new Uint8Array(await file.arrayBuffer()));
          if (bytes !== null) await object.uploadFile(folder, new File([bytes as Uint8Array<ArrayBuffer>], file.name));
        };
      },
    });
  }

  it.each([
    ['lands nothing', () => null],
    ['lands other bytes of the same size', (bytes: Uint8Array) => bytes.map((byte) => byte ^ 1)],
  ])('keeps the source and its record when the copy %s, and says so', async (_what, landed) => {
    await writeFiles('Game', { ...BASIC, 'assets/ui/lid.png': 'lid' });
    holder.backend = badUploads(newBackend(), ['box.png'], landed);
    const store = freshStore();
    await store.openProject('Game');
    const box = idOf(store, 'assets/ui/box.png');
    await store.readDir(['assets', 'ui']);
    await expect(store.moveEntries([entry(store, 'box.png'), entry(store, 'lid.png')], ['assets', 'images']))
      .rejects.toThrow('"box.png" could not be written into assets/images, so it was left where it was.');
    expect(project('Game').readText('assets/ui/box.png')).toBe('box');
    expect(idOf(store, 'assets/ui/box.png')).toBe(box);
    expect(project('Game').lookup('assets/images/box.png')).toBeUndefined();
    expect(project('Game').readText('assets/images/lid.png')).toBe('lid');
  });

  it('leaves one record for the target path when the registry held a stale one for it', async () => {
    const record = (path: string) => ({ path, type: 'image', copyToBuild: true, props: {} });
    const store = await openBasic({
      ...BASIC,
      'file-metas.json': JSON.stringify({ version: 1, assets: { moved: record('assets/ui/box.png'), stale: record('assets/images/box.png') } }),
    });
    await store.readDir(['assets', 'ui']);
    await store.moveEntries([entry(store, 'box.png')], ['assets', 'images']);
    const registry = json('Game', 'file-metas.json') as { assets: Record<string, { path: string }> };
    const forPath = Object.entries(registry.assets).filter(([, value]) => value.path === 'assets/images/box.png').map(([id]) => id);
    expect(forPath).toEqual(['moved']);
  });
});

/** A backend whose writes of the named files take the given times, in order of the writes. */
function slowWrites(target: StorageBackend, delays: Record<string, number[]>): StorageBackend {
  return new Proxy(target, {
    get(object, key, receiver) {
      if (key !== 'writeFile') return Reflect.get(object, key, receiver) as unknown;
      return async (path: string[], data: WriteData) => {
        const wait = delays[path.join('/')]?.shift() ?? 0;
        if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
        await object.writeFile(path, data);
      };
    },
  });
}

describe('a settings write that fails', () => {
  it('rejects and leaves the settings as the file holds them', async () => {
    await writeFiles('Game', BASIC);
    let failing = false;
    holder.backend = new Proxy(newBackend(), {
      get(object, key, receiver) {
        if (key !== 'writeFile') return Reflect.get(object, key, receiver) as unknown;
        return async (path: string[], data: WriteData) => {
          if (failing && path.join('/') === 'project.json') throw new Error('disk full');
          await object.writeFile(path, data);
        };
      },
    });
    const store = freshStore();
    await store.openProject('Game');
    failing = true;
    await expect(store.writeProjectSettings({ 'display.width': 1920, 'build.startScene': 'Main' })).rejects.toThrow('disk full');
    expect(await store.readProjectSettings('display.width', 1280)).toBe(1280);
    expect(json('Game', 'project.json')).not.toHaveProperty('build.startScene');
    failing = false;
    await store.writeProjectSetting('display.height', 1080);
    expect(json('Game', 'project.json')).toMatchObject({ 'display.height': 1080 });
    expect(json('Game', 'project.json')).not.toHaveProperty('display.width');
  });
});

describe('styles and variables', () => {
  it('leaves the second of two quick style changes on disk though the first write is slower', async () => {
    await writeFiles('Game', BASIC);
    const opener = newBackend();
    await opener.openProject('Game');
    const store = freshStore();
    await store.openProjectWithBackend(slowWrites(opener, { 'styles.json': [40, 0], 'variables.json': [40, 0] }));
    const first = store.addStyle({ key: 'title', css: ['color: red'] });
    const second = store.addStyle({ key: 'title', css: ['color: blue'] });
    const firstVariable = store.addVariable('gold', 1);
    const secondVariable = store.updateVariable('gold', 2);
    await Promise.all([first, second, firstVariable, secondVariable]);
    expect(json('Game', 'styles.json')).toEqual([{ key: 'base', css: [] }, { key: 'title', css: ['color: blue'] }]);
    expect(json('Game', 'variables.json')).toEqual({ gold: 2 });
  });

  it('undoes a removal by putting the style back at the end, and writes each step', async () => {
    const store = await openBasic({ ...BASIC, 'styles.json': JSON.stringify([{ key: 'base', css: [] }, { key: 'link', css: ['x'] }]) });
    await store.removeStyle('base');
    store.undoStyles();
    expect(store.styles.map((style) => style.key)).toEqual(['link', 'base']);
    store.redoStyles();
    await store.addStyle({ key: 'link', css: ['y'] });
    store.undoStyles();
    expect(store.styles).toEqual([{ key: 'link', css: ['x'] }]);
    await store.addStyle({ key: 'new', css: [] }, false);
    store.undoStyles();
    await store.addStyle({ key: 'link', css: ['x'] });
    expect(json('Game', 'styles.json')).toEqual([{ key: 'link', css: ['x'] }]);
  });

  it('keeps 100 style changes: after a 101st, 100 undos reach the state after the first', async () => {
    const store = await openBasic();
    for (let n = 1; n <= 101; n += 1) await store.addStyle({ key: 'base', css: [`n: ${n}`] }, false);
    for (let n = 0; n < 101; n += 1) store.undoStyles();
    expect(store.styles).toEqual([{ key: 'base', css: ['n: 1'] }]);
  });

  it('undoes variable changes back to the old value or to no variable, writing the file each time', async () => {
    const store = await openBasic();
    await store.addVariable('gold', 1);
    await store.updateVariable('gold', { purse: 5 });
    await store.removeVariable('gold');
    store.undoVariables();
    expect(store.variables).toEqual({ gold: { purse: 5 } });
    store.undoVariables();
    store.undoVariables();
    expect(store.variables).toEqual({});
    store.redoVariables();
    await store.removeVariable('missing');
    store.undoVariables();
    store.redoVariables();
    await store.updateVariable('other', true);
    expect(json('Game', 'variables.json')).toEqual({ gold: 1, other: true });
  });
});

describe('session restore', () => {
  it('keeps the windows but reads name, id, styles and variables from the files', async () => {
    const store = await openBasic({ ...BASIC, 'variables.json': '{"gold": 1}' });
    store.openWindow('styleEditor');
    store.openFile(['assets', 'images', 'hero.png']);
    store.fileManagerHeight = 300;
    await store.addStyle({ key: 'extra', css: [] });
    await new Promise((resolve) => setTimeout(resolve, 0));
    flushStorePersistence();
    const saved = JSON.parse(storage.getItem('project') ?? '{}') as Record<string, unknown>;
    expect(Object.keys(saved).sort()).toEqual([
      'animationWindowHeight', 'currentPath', 'fileManagerHeight', 'isAnimationWindowOpen', 'isFileManagerOpen',
      'openFilesAndWindows', 'projectID', 'projectName', 'styles', 'variables',
    ]);

    // Another editor tab changes the project after this copy was saved.
    await writeFiles('Game', {
      'project.json': JSON.stringify({ name: 'Renamed', id: 'feed0000', 'build.splashScreens': [] }),
      'styles.json': JSON.stringify([{ key: 'base', css: ['color: white'] }]),
      'variables.json': '{"gold": 7}',
    });

    holder.backend = newBackend();
    const restored = freshStore();
    expect(restored.styles.map((style) => style.key)).toEqual(['base', 'extra']);
    await restored.initBackend();
    expect(restored.projectLoaded).toBe(true);
    expect(restored.projectName).toBe('Renamed');
    expect(restored.projectID).toBe('feed0000');
    expect(restored.styles).toEqual([{ key: 'base', css: ['color: white'] }]);
    expect(restored.variables).toEqual({ gold: 7 });
    expect(restored.openFilesAndWindows.map((window) => window.id)).toEqual(['styleEditor', expect.any(String)]);
    expect(restored.fileManagerHeight).toBe(300);
    expect(restored.getFileMeta('assets/images/hero.png')).toBeDefined();
  });

  it('drops the saved styles and variables of another project when the restored one has no such files', async () => {
    storage.setItem('project', JSON.stringify({ projectName: 'Other', styles: [{ key: 'theirs', css: [] }], variables: { theirs: 1 } }));
    await writeFiles('Game', { 'project.json': '{"name": "Game"}', 'assets/a.png': 'a' });
    const opener = newBackend();
    await opener.openProject('Game');
    await opener.saveSession();
    holder.backend = newBackend();
    const store = freshStore();
    await store.initBackend();
    expect(store.projectName).toBe('Game');
    expect(store.styles).toEqual([]);
    expect(store.variables).toEqual({});
  });

  it('starts on the hub, leaving the file alone, when the restored project has a styles.json that is not JSON', async () => {
    await writeFiles('Game', { ...BASIC, 'styles.json': '[ broken' });
    const opener = newBackend();
    await opener.openProject('Game');
    await opener.saveSession();
    holder.backend = newBackend();
    const store = freshStore();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await store.initBackend();
    expect(errors).toHaveBeenCalledWith('projectStore: the last project could not be reopened:', expect.any(Error));
    errors.mockRestore();
    expect(store.projectLoaded).toBe(false);
    expect(project('Game').readText('styles.json')).toBe('[ broken');
  });

  it('stays on the hub when there is no session', async () => {
    holder.backend = newBackend();
    const store = freshStore();
    await store.initBackend();
    expect(store.projectLoaded).toBe(false);
    expect(store.activeBackend).toBeNull();
  });

  it('unloads: clears the project, the windows and the session', async () => {
    const store = await openBasic();
    store.openWindow('buildManager');
    await store.unloadProject();
    expect(store.projectLoaded).toBe(false);
    expect(store.fileMetas).toBeNull();
    expect(store.styles).toEqual([]);
    expect(store.openFilesAndWindows).toEqual([]);
    expect(store.getFilesOfType('image')).toEqual([]);
    expect(await store.readFileFromPath(['project.json'])).toBeNull();
    holder.backend = newBackend();
    const next = freshStore();
    await next.initBackend();
    expect(next.projectLoaded).toBe(false);
  });
});

async function zipFile(name: string, files: Record<string, string>): Promise<File> {
  const zip = new JSZip();
  for (const [path, text] of Object.entries(files)) zip.file(path, text);
  return new File([await zip.generateAsync({ type: 'uint8array' }) as Uint8Array<ArrayBuffer>], name);
}

describe('pack import', () => {
  it('lands a single-folder pack under its folder name, beside a taken one, with its credits', async () => {
    const store = await openBasic({ ...BASIC, 'assets/Forest/tree.png': 'old tree' });
    const credits = { version: 1, name: 'Forest Pack', author: 'Ann' };
    const result = await store.importPack(await zipFile('Forest.kv-pack', {
      'Forest/credits.kvcd': JSON.stringify(credits),
      'Forest/trees/oak.png': 'oak',
    }));
    expect(result).toEqual({ ok: true, folderName: 'Forest (2)', credits });
    expect(project('Game').readText('assets/Forest (2)/trees/oak.png')).toBe('oak');
    expect(project('Game').readText('assets/Forest/tree.png')).toBe('old tree');
  });

  it('takes the zip name when files lie at the top level, and an empty folder counts as free', async () => {
    const store = await openBasic();
    await store.createFolder(['assets', 'trees']);
    const result = await store.importPack(await zipFile('trees.zip', { 'a.png': 'a', 'b/c.png': 'c', 'credits.kvcd': 'not json' }));
    expect(result).toEqual({ ok: true, folderName: 'trees', credits: null });
    expect(project('Game').listFiles().filter((path) => path.startsWith('assets/trees/'))).toEqual(['assets/trees/a.png', 'assets/trees/b/c.png', 'assets/trees/credits.kvcd']);
  });

  it('answers the error texts', async () => {
    const closed = freshStore();
    expect(await closed.importPack(new File(['x'], 'x.zip'))).toEqual({ ok: false, error: 'No project is open.' });
    const store = await openBasic();
    expect(await store.importPack(new File(['not a zip'], 'x.kv-pack'))).toEqual({ ok: false, error: 'Not a valid zip/pack file.' });
    const empty = new JSZip();
    empty.folder('only');
    expect(await store.importPack(new File([await empty.generateAsync({ type: 'uint8array' }) as Uint8Array<ArrayBuffer>], 'e.zip'))).toEqual({ ok: false, error: 'The pack is empty.' });
  });

  it('refuses a pack with an entry that would leave its folder, writing nothing', async () => {
    const store = await openBasic();
    const before = project('Game').listFiles();
    const zip = new JSZip();
    zip.file('good.png', 'x');
    zip.file('../../evil.txt', 'x');
    const result = await store.importPack(new File([await zip.generateAsync({ type: 'uint8array' }) as Uint8Array<ArrayBuffer>], 'bad.zip'));
    expect(result.ok).toBe(false);
    expect(project('Game').listFiles()).toEqual(before);
    expect(origin.listFiles().some((path) => path.includes('evil'))).toBe(false);
  });
});

describe('validateAllScenes', () => {
  it('reports syntax errors and missing shared scripts of scenes, not of sub-scenes', async () => {
    const store = await openBasic({
      ...BASIC,
      'assets/scenes/Main.kvsc': SCENE('onStart() {\n  this.go(\n},'),
      'assets/scenes/Shared.kvsc': SCENE('', { scriptRef: 'assets/scripts/gone.kvss' }),
      'assets/scenes/Good.kvsc': SCENE('', { scriptRef: 'assets/scripts/ok.kvss' }),
      'assets/scripts/ok.kvss': 'onStart(){\n},',
      'assets/scenes/Part.kvsc': SCENE('broken((', { subScene: true }),
    });
    const part = store.getFileMeta('assets/scenes/Part.kvsc')!;
    await store.updateMeta({ ...part, props: { subScene: true } });
    const result = await store.validateAllScenes();
    expect(result.ok).toBe(false);
    if (result.ok) return;
    expect(result.errors.map((error) => [error.sceneName, error.scenePath])).toEqual(expect.arrayContaining([
      ['Main', 'assets/scenes/Main.kvsc'],
      ['Shared', 'assets/scenes/Shared.kvsc'],
    ]));
    expect(result.errors).toHaveLength(2);
    expect(result.errors.find((error) => error.sceneName === 'Shared')?.message).toBe('Shared script "assets/scripts/gone.kvss" not found');
  });

  it('answers ok when every script parses', async () => {
    const store = await openBasic({ ...BASIC, 'assets/scenes/Main.kvsc': SCENE('onStart(){ this.x = 1; },') });
    expect(await store.validateAllScenes()).toEqual({ ok: true });
  });
});

describe('on the desktop, whose uploads replace files of the same name', () => {
  it('opens by path, and move and create still refuse a taken name', async () => {
    vi.stubGlobal('localStorage', memoryLocalStorage());
    const host = createFakeDesktopHost();
    const uninstall = host.install();
    try {
      const base = '/home/ada/Games/Story';
      host.writeText(`${base}/project.json`, '{"name": "Story"}');
      host.writeText(`${base}/assets/images/box.png`, 'image box');
      host.writeText(`${base}/assets/ui/box.png`, 'ui box');
      holder.backend = new DesktopFolderBackend();
      const store = freshStore();
      expect(await store.openProject(base)).toBe(true);
      expect(store.projectName).toBe('Story');
      expect(JSON.parse(host.readText(`${base}/project.json`) ?? '{}')).toMatchObject({ 'build.splashScreens': [], 'project.korvelVersion': '0.8.7' });
      await store.readDir(['assets', 'ui']);
      await expect(store.moveEntries([entry(store, 'box.png')], ['assets', 'images'])).rejects.toThrow(NameTakenError);
      await expect(store.createFile(['assets', 'ui'], 'box.png', 'new')).rejects.toThrow(NameTakenError);
      expect(host.readText(`${base}/assets/images/box.png`)).toBe('image box');
      expect(host.readText(`${base}/assets/ui/box.png`)).toBe('ui box');
      await store.readDir(['assets', 'images']);
      expect(await store.duplicateFile(entry(store, 'box.png'))).toBe('box copy.png');
      expect(host.readText(`${base}/assets/images/box copy.png`)).toBe('image box');
    } finally {
      uninstall();
      vi.unstubAllGlobals();
    }
  });
});
