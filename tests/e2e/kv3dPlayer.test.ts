// The 3D player in Chromium with software WebGL: what it draws, and how it fails.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';
import { serveFolder, type StaticServer } from './support/staticServer';
import { buildFixtureGame, addProjectFile, type BuiltGame } from '../support/builtGame';
import { getJson, setJson } from '../support/fixtureProject';
import { getFileDefault } from '../../editor/project/fileDefaults';

let browser: Browser;
let pages: ViteServer;

beforeAll(async () => {
  browser = await launchBrowser({ webgl: true });
  pages = await startVite();
});
afterAll(async () => {
  await browser?.close();
  await pages?.close();
});

interface Opened { page: Page; warnings: string[]; errors: string[] }

async function openPage(): Promise<Opened> {
  const page = await browser.newPage();
  const opened: Opened = { page, warnings: [], errors: [] };
  page.on('console', (message) => { if (message.type() === 'warning') opened.warnings.push(message.text()); });
  page.on('pageerror', (error) => opened.errors.push(error.message));
  await page.goto(`${pages.url}tests/e2e/pages/kv3dPlayer.html`);
  await page.waitForFunction(() => 'kv3dTest' in window);
  return opened;
}

const cubeScene = (props: Record<string, unknown> = {}) => ({
  id: '__root__', type: 'group', props: { backgroundColor: '#204060', ...props },
  children: [
    { id: 'cam', type: 'camera', z: 3, props: { isDefault: true, fov: 50 }, children: [] },
    { id: 'sun', type: 'light_directional', x: 1, y: 2, z: 3, props: { intensity: 2 }, children: [] },
    { id: 'box', type: 'mesh', props: { shape: 'cube', color: '#ff0000' }, children: [] },
  ],
});

describe('the 3D player in a page', () => {
  it('draws the background and a lit cube, and nothing behind it in transparent mode', async () => {
    const { page, errors } = await openPage();
    const solid = await page.evaluate((root) => window.kv3dTest.render(root, 64), cubeScene());
    expect(solid.corner.slice(0, 3).map((c) => Math.round(c / 8))).toEqual([0x20, 0x40, 0x60].map((c) => Math.round(c / 8)));
    expect(solid.corner[3]).toBe(255);
    const [r, g, b] = solid.centre;
    expect(r).toBeGreaterThan(80);
    expect(r).toBeGreaterThan(g + 40);
    expect(r).toBeGreaterThan(b + 40);

    const clear = await page.evaluate((root) => window.kv3dTest.render(root, 64), cubeScene({ clearFlag: 'transparent' }));
    expect(clear.corner[3]).toBe(0);
    expect(clear.centre[3]).toBe(255);
    expect(errors).toEqual([]);
  });

  it('warns about a missing model and about a page without WebGL, and throws nothing', async () => {
    const { page, warnings, errors } = await openPage();
    const withModel = cubeScene();
    withModel.children.push({ id: 'm', type: 'mesh', props: { shape: 'model', modelPath: 'assets/models/gone.glb' } as never, children: [] });
    await page.evaluate((root) => window.kv3dTest.render(root, 32), withModel);
    expect(warnings.some((line) => line.startsWith('Kv3dPlayer: failed to load model "assets/models/gone.glb"'))).toBe(true);

    await page.evaluate(() => window.kv3dTest.refuseWebgl());
    await page.evaluate((root) => window.kv3dTest.render(root, 32), cubeScene());
    expect(warnings.filter((line) => line.startsWith('Kv3dPlayer: WebGL is not available'))).toHaveLength(1);
    expect(errors).toEqual([]);
  });
});

describe('a built game with a 3D scene node', () => {
  let game: BuiltGame;
  let server: StaticServer;
  beforeAll(async () => {
    game = await buildFixtureGame({
      fixture: 'build-project',
      change: (files) => {
        setJson(files, 'project.json', { ...getJson<object>(files, 'project.json'), 'modules.3d': true, 'build.splashScreens': [] });
        addProjectFile(files, 'assets/scenes/Room.kv3d', new TextEncoder().encode(getFileDefault('scene.kv3d')!), 'scene3d');
        const menuPath = 'assets/scenes/Main Menu.kvsc';
        const menu = getJson<{ root: { children: object[] } }>(files, menuPath);
        menu.root.children.push({
          id: 'sce-room00000001', name: 'Room', type: 'scene3d', visible: true, userSelect: true,
          x: 0, y: 0, w: 320, h: 180, rotation: 0, opacity: 1, zIndex: 5,
          props: { scene3dPath: 'assets/scenes/Room.kv3d' }, children: [],
        });
        setJson(files, menuPath, menu);
      },
    });
    server = await serveFolder(game.dir);
  });
  afterAll(async () => {
    await server?.close();
    await game?.remove();
  });

  it('mounts the 3D view in the start scene with no page error', async () => {
    const page = await browser.newPage({ viewport: { width: 640, height: 360 } });
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(server.url);
    await page.waitForFunction(() => {
      const canvas = document.querySelector('canvas') as (HTMLCanvasElement & { _kv3dPlayer?: { scene: { children: unknown[] } } }) | null;
      return (canvas?._kv3dPlayer?.scene.children.length ?? 0) > 1;
    });
    expect(errors).toEqual([]);
  });
});
