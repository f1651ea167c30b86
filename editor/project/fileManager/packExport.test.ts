import 'fake-indexeddb/auto';
import JSZip from 'jszip';
import { createPinia, setActivePinia } from 'pinia';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BrowserStorageBackend } from '../backends/browserStorageBackend';
import { ProjectManager } from '../backends/projectManager';
import { useProjectStore } from '../store/projectStore';
import type { PackCredits } from '../projectRecords';
import { keepMemoryHandlesThroughClone, MemoryDirectoryHandle, writeMemoryFiles } from '../testing/memoryDirectoryHandle';
import { creditsForm, creditsFromForm } from './packCredits';
import { exportFolderAsPack } from './packExport';

const offered = vi.hoisted(() => [] as { fileName: string; blob: Blob }[]);
vi.mock('../browserDownload', () => ({ offerDownload: (fileName: string, blob: Blob) => offered.push({ fileName, blob }) }));

let origin: MemoryDirectoryHandle;
let restoreClone: () => void;

beforeEach(() => {
  origin = new MemoryDirectoryHandle('');
  restoreClone = keepMemoryHandlesThroughClone();
  offered.length = 0;
  setActivePinia(createPinia());
});
afterEach(() => restoreClone());

async function openProject(name: string, files: Record<string, string>) {
  const projects = await origin.getDirectoryHandle('projects', { create: true });
  await writeMemoryFiles(await projects.getDirectoryHandle(name, { create: true }), files);
  const backend = new BrowserStorageBackend(new ProjectManager(async () => (await origin.getDirectoryHandle('projects', { create: true })).asHandle()));
  await backend.openProject(name);
  const store = useProjectStore();
  await store.openProjectWithBackend(backend);
  return store;
}

function exportDeps(store: ReturnType<typeof useProjectStore>, answer: (initial: Partial<PackCredits>) => PackCredits | null) {
  const asked: Partial<PackCredits>[] = [];
  return {
    asked,
    deps: {
      readPackCredits: store.readPackCredits,
      readProjectSettings: store.readProjectSettings,
      askCredits: async (initial: Partial<PackCredits>) => {
        asked.push(initial);
        return answer(initial);
      },
      writePackCredits: store.writePackCredits,
      downloadFiles: store.downloadFiles,
    },
  };
}

describe('the credits form', () => {
  it('fills the defaults under the given record and turns the tags text back into a clean list', () => {
    const form = creditsForm({ name: 'Forest', tags: ['trees', 'green'] }, 42);
    expect(form).toMatchObject({ version: 1, name: 'Forest', packVersion: '1.0.0', created: 42, tagsText: 'trees, green' });
    expect(creditsFromForm({ ...form, tagsText: ' nature ,, moss,  ' }).tags).toEqual(['nature', 'moss']);
  });
});

describe('exporting a folder as a pack', () => {
  const PROJECT = {
    'project.json': JSON.stringify({ name: 'Woods', 'project.author': 'Jane', 'project.generativeAIUsed': true, 'build.splashScreens': [] }),
    'assets/Forest/oak.png': 'oak',
    'assets/Forest/sub/moss.png': 'moss',
  };

  it('proposes credits from the project, writes credits.kvcd and hands over the folder as a .kv-pack that imports elsewhere', async () => {
    const store = await openProject('Woods', PROJECT);
    const { asked, deps } = exportDeps(store, (initial) => creditsFromForm({ ...creditsForm(initial, 7), license: 'CC-BY 4.0', tagsText: 'trees' }));
    expect(await exportFolderAsPack(['assets', 'Forest'], deps)).toBe(true);
    expect(asked).toEqual([{ name: 'Forest', author: 'Jane', generativeAIUsed: true }]);
    expect(JSON.parse((await store.activeBackend!.readFileRaw(['assets', 'Forest', 'credits.kvcd']))!)).toMatchObject({ name: 'Forest', author: 'Jane', license: 'CC-BY 4.0', tags: ['trees'], created: 7 });

    expect(offered.map((download) => download.fileName)).toEqual(['Forest.kv-pack']);
    const zip = await JSZip.loadAsync(await offered[0].blob.arrayBuffer());
    expect(Object.values(zip.files).filter((file) => !file.dir).map((file) => file.name).sort()).toEqual(['Forest/credits.kvcd', 'Forest/oak.png', 'Forest/sub/moss.png']);

    const other = await openProject('Town', { 'project.json': JSON.stringify({ name: 'Town', 'build.splashScreens': [] }), 'assets/Forest/keep.png': 'mine' });
    const result = await other.importPack(new File([await offered[0].blob.arrayBuffer()], 'Forest.kv-pack'));
    expect(result).toMatchObject({ ok: true, folderName: 'Forest (2)', credits: { name: 'Forest', author: 'Jane' } });
    expect(await other.activeBackend!.readFileRaw(['assets', 'Forest (2)', 'sub', 'moss.png'])).toBe('moss');
    expect(await other.activeBackend!.readFileRaw(['assets', 'Forest', 'keep.png'])).toBe('mine');
  });

  it('starts from the folder\'s own credits, keeping their created time, and does nothing when cancelled', async () => {
    const store = await openProject('Woods', { ...PROJECT, 'assets/Forest/credits.kvcd': JSON.stringify({ version: 1, name: 'Old Forest', created: 1000 }) });
    const { asked, deps } = exportDeps(store, () => null);
    expect(await exportFolderAsPack(['assets', 'Forest'], deps)).toBe(false);
    expect(creditsForm(asked[0], 5)).toMatchObject({ name: 'Old Forest', created: 1000, author: '' });
    expect(offered).toEqual([]);
    expect(JSON.parse((await store.activeBackend!.readFileRaw(['assets', 'Forest', 'credits.kvcd']))!)).toEqual({ version: 1, name: 'Old Forest', created: 1000 });
  });
});
