import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { fixtureZipBytes } from '../../editor/project/testing/fixtureZip';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';

describe('project storage in Chromium', () => {
  let browser: Browser;
  let server: ViteServer;
  let zipBase64: string;

  beforeAll(async () => {
    server = await startVite();
    browser = await launchBrowser();
    zipBase64 = Buffer.from(await fixtureZipBytes('mini-template')).toString('base64');
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  async function openPage(page: Page): Promise<void> {
    await page.goto(`${server.url}tests/e2e/pages/projectStorage.html`);
    await page.waitForFunction(() => window.korvelStorage !== undefined);
  }

  it('creates a browser-storage project from a template zip and reads it back after a reload', async () => {
    const page = await browser.newPage();
    await openPage(page);
    await page.evaluate(async (zip) => {
      const { BrowserStorageBackend, ProjectManager } = window.korvelStorage!;
      const bytes = Uint8Array.from(atob(zip), (char) => char.charCodeAt(0));
      const manager = new ProjectManager();
      await manager.init();
      await manager.createProjectFromZip('Tale', new Blob([bytes]));
      const backend = new BrowserStorageBackend();
      if (!(await backend.openProject('Tale'))) throw new Error('could not open Tale');
      await backend.saveSession();
    }, zipBase64);

    await page.reload();
    await page.waitForFunction(() => window.korvelStorage !== undefined);
    const readBack = await page.evaluate(async () => {
      const backend = new window.korvelStorage!.BrowserStorageBackend();
      const restored = await backend.restoreSession();
      return {
        restored,
        settings: await backend.readFile(['project.json']),
        scenes: (await backend.readDir(['assets', 'scenes'])).map((entry) => entry.id),
        scene: await backend.readFileRaw(['assets', 'scenes', 'Main.kvsc']),
        listed: (await backend.listProjects()).map((project) => [project.id, project.name]),
      };
    });
    expect(readBack.restored).toBe(true);
    expect(readBack.settings).toMatchObject({ name: 'Tale', created: 1700000000000, 'project.name': 'kept as it is' });
    expect(readBack.scenes).toEqual(['assets/scenes/Main.kvsc']);
    expect(JSON.parse(readBack.scene ?? '')).toMatchObject({ name: 'Main', root: { id: '__root__' } });
    expect(readBack.listed).toEqual([['Tale', 'Tale']]);
    await page.close();
  });

  it('refuses a template zip with a traversal entry and leaves browser storage empty', async () => {
    const page = await browser.newPage();
    await openPage(page);
    const outcome = await page.evaluate(async () => {
      const { ProjectManager } = window.korvelStorage!;
      // A stored zip whose one entry is "../evil.txt", built by hand so no library tidies the name.
      const name = new TextEncoder().encode('../evil.txt');
      const data = new TextEncoder().encode('x');
      const local = new Uint8Array(30 + name.length + data.length);
      const view = new DataView(local.buffer);
      view.setUint32(0, 0x04034b50, true); view.setUint16(4, 10, true);
      view.setUint32(14, 0x8cdc1683, true); view.setUint32(18, 1, true); view.setUint32(22, 1, true);
      view.setUint16(26, name.length, true); local.set(name, 30); local.set(data, 30 + name.length);
      const central = new Uint8Array(46 + name.length);
      const cview = new DataView(central.buffer);
      cview.setUint32(0, 0x02014b50, true); cview.setUint16(4, 20, true); cview.setUint16(6, 10, true);
      cview.setUint32(16, 0x8cdc1683, true); cview.setUint32(20, 1, true); cview.setUint32(24, 1, true);
      cview.setUint16(28, name.length, true); central.set(name, 46);
      const end = new Uint8Array(22);
      const eview = new DataView(end.buffer);
      eview.setUint32(0, 0x06054b50, true); eview.setUint16(8, 1, true); eview.setUint16(10, 1, true);
      eview.setUint32(12, central.length, true); eview.setUint32(16, local.length, true);
      const manager = new ProjectManager();
      await manager.init();
      let error = '';
      try {
        await manager.createProjectFromZip('Bad', new Blob([local, central, end]));
      } catch (caught) {
        error = String(caught);
      }
      return { error, projects: (await manager.listProjects()).map((project) => project.id) };
    });
    expect(outcome.error).toContain('Refused zip entry "../evil.txt"');
    expect(outcome.projects).toEqual([]);
    await page.close();
  });

  it('creates a device-folder project through an injected folder picker and restores it after a reload', async () => {
    const page = await browser.newPage();
    // The picker hands out a folder of the origin-private file system, a real handle that IndexedDB can keep.
    await page.addInitScript(() => {
      (window as unknown as { showDirectoryPicker: () => Promise<FileSystemDirectoryHandle> }).showDirectoryPicker = async () =>
        (await navigator.storage.getDirectory()).getDirectoryHandle('device-documents', { create: true });
    });
    await openPage(page);
    const created = await page.evaluate(async (zip) => {
      const bytes = Uint8Array.from(atob(zip), (char) => char.charCodeAt(0));
      const backend = new window.korvelStorage!.DeviceFolderBackend();
      return { ok: await backend.createProjectFromZip('Saga', new Blob([bytes])), id: backend.projectId };
    }, zipBase64);
    expect(created.ok).toBe(true);

    await page.reload();
    await page.waitForFunction(() => window.korvelStorage !== undefined);
    const readBack = await page.evaluate(async () => {
      const backend = new window.korvelStorage!.DeviceFolderBackend();
      const restored = await backend.restoreSession();
      const documents = await (await navigator.storage.getDirectory()).getDirectoryHandle('device-documents');
      await documents.getDirectoryHandle('Saga');
      return {
        restored,
        id: backend.projectId,
        settings: await backend.readFile(['project.json']),
        listed: (await backend.listProjects()).map((project) => project.name),
        lastId: localStorage.getItem('fsa_last_project_id'),
      };
    });
    expect(readBack).toMatchObject({ restored: true, id: created.id, lastId: created.id, listed: ['Saga'], settings: { name: 'Saga' } });
    await page.close();
  });
});
