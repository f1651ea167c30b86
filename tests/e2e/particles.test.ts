import { readFile } from 'node:fs/promises';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { compileScene } from '../../editor/build/compiler';
import type { SceneNode } from '../../editor/scene/sceneTypes';
import { openGameSession, type GameSession } from './support/gameSession';
import { bootTokens, writeGameFolder, type GameFolder } from '../support/runtime';

// A game whose start scene holds one particles node: the compiled scene creates the engine
// from the module script's window.ParticleEngine when it mounts, and the node's element
// operations (sceneBase) forward to it.

let session: GameSession;
let game: GameFolder;
const pageErrors: Error[] = [];

beforeAll(async () => {
  const scene = JSON.parse(await readFile(new URL('../fixtures/particles/sparks.kvsc', import.meta.url), 'utf8')) as { root: SceneNode };
  game = await writeGameFolder({
    tokens: { ...bootTokens({ start: 'sparks' }), DISPLAY_WIDTH: '400', DISPLAY_HEIGHT: '400' },
    files: { 'assets/scenes/sparks.js': compileScene(scene.root, 'sparks') },
  });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

interface Picture { lit: number; orange: number; checksum: number }

/** Lit pixels of the particles canvas, those in the emitter's colour, and a checksum of the picture. */
const picture = (page: Page) => page.evaluate((): Picture => {
  const scenes = (window as unknown as { scenes: Record<string, { dom: Record<string, HTMLCanvasElement> }> }).scenes;
  const canvas = scenes.sparks.dom.sparks;
  const data = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height).data;
  let lit = 0;
  let orange = 0;
  let checksum = 0;
  for (let i = 0; i < data.length; i += 4) {
    if (data[i + 3] === 0) continue;
    lit++;
    if (data[i] > 200 && data[i + 1] > 20 && data[i + 1] < 90 && data[i + 2] < 30) orange++;
    checksum = (checksum * 31 + i * data[i + 3]) % 1000000007;
  }
  return { lit, orange, checksum };
});

const particles = (page: Page, action: string) => page.evaluate((code) => {
  const scenes = (window as unknown as { scenes: Record<string, { dom: Record<string, Record<string, (n?: number) => void>> }> }).scenes;
  const [method, count] = code.split(':');
  scenes.sparks.dom.sparks[method](count === undefined ? undefined : Number(count));
}, action);

describe('particles in the game page', () => {
  it('lights the canvas while running, freezes it while paused, and clears it on stop', async () => {
    const page = await session.browser.newPage({ viewport: { width: 400, height: 400 } });
    page.on('pageerror', (error) => { pageErrors.push(error); });
    await page.goto(session.url);
    // The first switch mounts the start scene after its fade; the module script has run by then.
    await page.waitForFunction(() => {
      const scenes = (window as unknown as { scenes?: Record<string, { dom?: Record<string, { _particleEngine?: unknown }> }> }).scenes;
      return Boolean(scenes?.sparks?.dom?.sparks?._particleEngine);
    });
    expect(await page.evaluate(() => typeof (window as unknown as { ParticleEngine?: unknown }).ParticleEngine)).toBe('function');

    // Prewarmed, so the first frames already show a full emitter. Each change is polled for: a page
    // on a loaded machine draws its frames late.
    await expect.poll(async () => (await picture(page)).lit).toBeGreaterThan(500);
    const running = await picture(page);
    expect(running.orange).toBeGreaterThan(running.lit / 2);
    await expect.poll(async () => (await picture(page)).checksum).not.toBe(running.checksum);

    await particles(page, 'pause');
    await page.waitForTimeout(100);
    const paused = await picture(page);
    await page.waitForTimeout(400);
    expect(await picture(page)).toEqual(paused);

    await particles(page, 'resume');
    await expect.poll(async () => (await picture(page)).checksum).not.toBe(paused.checksum);

    await particles(page, 'stop');
    expect((await picture(page)).lit).toBe(0);
    await page.waitForTimeout(300);
    expect((await picture(page)).lit).toBe(0);

    await particles(page, 'burst:30');
    await expect.poll(async () => (await picture(page)).lit).toBeGreaterThan(100);
    expect(pageErrors).toEqual([]);
    await page.close();
  });
});
