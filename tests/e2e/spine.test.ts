import { readFile, readdir } from 'node:fs/promises';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { compileScene } from '../../editor/build/compiler';
import type { SceneNode } from '../../editor/scene/sceneTypes';
import { openGameSession, type GameSession } from './support/gameSession';
import { bootTokens, writeGameFolder, type GameFolder } from '../support/runtime';
import { PAGE_WAIT_MS } from '../support/waits';

// A game with the Spine module: the real Spine web player from node_modules as the game's
// vendor copy behind the import map, and a hand-made character (one bone, one region
// attachment on a 32 × 32 orange page). The atlas names its page "hero.png" but the game
// keeps the image elsewhere, so the character only shows when the page is redirected.

const FIXTURE = fileURLToPath(new URL('../fixtures/spine/', import.meta.url));
const SPINE_PLAYER = fileURLToPath(new URL('../../node_modules/@esotericsoftware/spine-player/dist/esm/spine-player.mjs', import.meta.url));

const MANIFEST = [
  { name: 'hero', key: 'hero', path: 'assets/spine/hero.json', kind: 'spineSkeleton' },
  { name: 'hero', key: 'hero', path: 'assets/spine/hero.atlas', kind: 'spineAtlas' },
  { name: 'hero', key: 'hero', path: 'assets/textures/hero.png', kind: 'image' },
];

async function fixtureAssets(): Promise<Record<string, Uint8Array>> {
  const files: Record<string, Uint8Array> = {};
  const assets = join(FIXTURE, 'assets');
  for (const entry of await readdir(assets, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const path = join(entry.parentPath, entry.name);
    files[relative(FIXTURE, path).split('\\').join('/')] = await readFile(path);
  }
  return files;
}

let session: GameSession;
let game: GameFolder;

beforeAll(async () => {
  const scene = JSON.parse(await readFile(join(FIXTURE, 'hero.kvsc'), 'utf8')) as { root: SceneNode };
  game = await writeGameFolder({
    tokens: {
      ...bootTokens({ start: 'hero' }),
      DISPLAY_WIDTH: '400',
      DISPLAY_HEIGHT: '400',
      ASSET_MANIFEST: JSON.stringify(MANIFEST),
      IMPORT_MAP: ['<script type="importmap">', '{"imports": {"@esotericsoftware/spine-player":"./vendor/spine/spine-player.js"}}', '</script>'].join('\n'),
      SPINE_PLAYER_SCRIPT_TAG: '<script type="module" src="managers/spinePlayerLoader.js"></script>',
    },
    files: {
      ...(await fixtureAssets()),
      'vendor/spine/spine-player.js': await readFile(SPINE_PLAYER),
      'assets/scenes/hero.js': compileScene(scene.root, 'hero', [], false, true),
    },
  });
  session = await openGameSession(game, { webgl: true });
});

afterAll(async () => {
  await session?.close();
});

interface PlayerReport {
  error: boolean;
  animation: string | null;
  loop: boolean | null;
  /** Pixels of one drawn frame in the page's orange, and all opaque ones. */
  orange: number;
  opaque: number;
}

// Installed in the page: reportPlayer waits until a player has loaded (or failed), within the
// page wait, and shows its character, then reads one frame right after the player drew it,
// before the browser presents and clears the buffer; mountWith mounts a player into a new
// container with one of the named texture resolvers.
const PAGE_HELPERS = `
window.reportPlayer = async (player) => {
	const loadedBy = performance.now() + ${PAGE_WAIT_MS};
	while (performance.now() < loadedBy && !player.skeleton && !player.error) await new Promise((r) => setTimeout(r, 50));
	const entry = player.animationState ? player.animationState.getCurrent(0) : null;
	const report = { error: player.error, animation: entry && entry.animation ? entry.animation.name : null, loop: entry ? entry.loop : null, orange: 0, opaque: 0 };
	if (player.error) return report;
	// The player eases its camera in from an empty viewport and draws nothing until the ease ends.
	const easeMs = player.config.viewport.transitionTime * 1000;
	while (performance.now() - player.viewportTransitionStart <= easeMs) await new Promise((r) => setTimeout(r, 50));
	await new Promise((resolve) => {
		player.config.draw = () => {
			player.config.draw = undefined;
			const gl = player.context.gl;
			const data = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
			gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, data);
			for (let i = 0; i < data.length; i += 4) {
				if (data[i + 3] < 250) continue;
				report.opaque++;
				if (data[i] > 240 && Math.abs(data[i + 1] - 128) < 12 && data[i + 2] < 15) report.orange++;
			}
			resolve();
		};
	});
	return report;
};
const RESOLVERS = {
	unknown: () => undefined,
	textures: (name) => "assets/textures/" + name,
	asyncTextures: async (name) => "assets/textures/" + name,
};
window.mountWith = async (options, resolver) => {
	const container = document.createElement("div");
	container.style.cssText = "position:absolute;left:0;top:0;width:200px;height:200px";
	document.body.appendChild(container);
	const player = await window.mountSpinePlayer(container, resolver ? { ...options, resolveTextureUrl: RESOLVERS[resolver] } : options);
	return window.reportPlayer(player);
};
`;

type Resolver = 'unknown' | 'textures' | 'asyncTextures';
interface HelperWindow {
  reportPlayer(player: unknown): Promise<PlayerReport>;
  mountWith(options: Record<string, unknown>, resolver?: Resolver): Promise<PlayerReport>;
}

const mountAndReport = (page: Page, options: Record<string, unknown>, resolver?: Resolver) =>
  page.evaluate(([o, r]) => (window as unknown as HelperWindow).mountWith(o, r), [options, resolver] as const);

interface OpenGame { page: Page; requests: string[]; warnings: string[]; errors: Error[] }

async function openGame(): Promise<OpenGame> {
  const page = await session.browser.newPage({ viewport: { width: 400, height: 400 } });
  const opened: OpenGame = { page, requests: [], warnings: [], errors: [] };
  page.on('pageerror', (error) => { opened.errors.push(error); });
  page.on('request', (request) => { opened.requests.push(new URL(request.url()).pathname); });
  page.on('console', (message) => { if (message.type() === 'warning') opened.warnings.push(message.text()); });
  await page.addInitScript(PAGE_HELPERS);
  await page.goto(session.url);
  await page.waitForFunction(() => typeof (window as unknown as { mountSpinePlayer?: unknown }).mountSpinePlayer === 'function');
  return opened;
}

const atlasRequests = (requests: string[]) => requests.filter((path) => path === '/assets/spine/hero.atlas').length;

describe('Spine characters in the game page', () => {
  it('mounts the compiled scene\'s character through the real player with its atlas page redirected', async () => {
    const { page, requests, warnings, errors } = await openGame();
    await page.waitForFunction(() => {
      const scenes = (window as unknown as { scenes?: Record<string, { dom?: Record<string, { _spinePlayerPromise?: unknown }> }> }).scenes;
      return Boolean(scenes?.hero?.dom?.hero?._spinePlayerPromise);
    });
    const report = await page.evaluate(async () => {
      const scenes = (window as unknown as { scenes: Record<string, { dom: Record<string, { _spinePlayerPromise: Promise<unknown> }> }> }).scenes;
      return (window as unknown as HelperWindow).reportPlayer(await scenes.hero.dom.hero._spinePlayerPromise);
    });

    expect(report.error).toBe(false);
    // loop false in the scene: the start animation plays once.
    expect(report).toMatchObject({ animation: 'idle', loop: false });
    expect(report.orange).toBeGreaterThan(1000);
    expect(report.orange).toBe(report.opaque);
    expect(requests).toContain('/assets/textures/hero.png');
    expect(requests).not.toContain('/assets/spine/hero.png');
    expect(warnings.filter((text) => text.startsWith('Spine:'))).toEqual([]);

    // Leaving the scene disposes the player and takes its canvas out of the node.
    const left = await page.evaluate(async () => {
      const scenes = (window as unknown as { scenes: Record<string, { onUnmounted(): void; dom: Record<string, HTMLElement & { _spinePlayerPromise: Promise<unknown> }> }> }).scenes;
      scenes.hero.onUnmounted();
      await scenes.hero.dom.hero._spinePlayerPromise;
      await new Promise((r) => setTimeout(r, 0));
      return scenes.hero.dom.hero.querySelectorAll('canvas').length;
    });
    expect(left).toBe(0);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('leaves pages to the player without a resolver, and warns about unknown pages and unreadable atlases', async () => {
    const { page, requests, warnings, errors } = await openGame();
    const files = { skeletonUrl: 'assets/spine/hero.json', atlasUrl: 'assets/spine/hero.atlas' };

    // Without a resolver the atlas is read by the player alone, which asks for the written page name.
    const before = atlasRequests(requests);
    const plain = await mountAndReport(page, files);
    expect(atlasRequests(requests) - before).toBe(1);
    expect(requests).toContain('/assets/spine/hero.png');
    expect(plain.error).toBe(true);

    // A resolver that does not know the page: a warning, and the player's own loading.
    const unknown = await mountAndReport(page, files, 'unknown');
    expect(warnings).toContain('Spine: texture page "hero.png" not found');
    expect(unknown.error).toBe(true);

    // An atlas that cannot be read still gives a player (which then fails on its own).
    const missing = await mountAndReport(page, { ...files, atlasUrl: 'assets/spine/missing.atlas' }, 'textures');
    expect(warnings.some((text) => text.startsWith('Spine: failed to read atlas "assets/spine/missing.atlas"'))).toBe(true);
    expect(missing.error).toBe(true);

    // An asynchronous resolver, with looping left to the player.
    const looping = await mountAndReport(page, { ...files, animation: 'idle', loop: true }, 'asyncTextures');
    expect(looping).toMatchObject({ error: false, animation: 'idle', loop: true });
    expect(looping.orange).toBeGreaterThan(1000);
    // The player reports its own failed loads as page errors; nothing else went wrong.
    expect(errors.length).toBeGreaterThan(0);
    for (const error of errors) expect(`${error.name} ${error.message}`).toMatch(/assets\/spine\/(hero\.png|missing\.atlas)/);
    await page.close();
  });
});
