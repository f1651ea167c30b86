import JSZip from 'jszip';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { addProjectFile, buildFixtureZip } from '../support/builtGame';
import { FIXTURES_DIR } from '../support/fixtureProject';

async function gameZip(title: string): Promise<number[]> {
  const zip = new JSZip();
  zip.file('index.html', `<!doctype html><html><head><title>${title}</title><link rel="stylesheet" href="style.css"></head><body><h1 id="t">${title}</h1><script src="assets/scenes/intro.js"></script></body></html>`);
  zip.file('style.css', 'h1 { color: rgb(1, 2, 3); }');
  zip.file('assets/scenes/intro.js', 'document.body.dataset.sceneLoaded = "yes";');
  return Array.from(await zip.generateAsync({ type: 'uint8array' }));
}

describe('browser game preview through the service worker', () => {
  let browser: Browser;
  let vite: ViteServer;
  let page: Page;
  let popup: Page;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.goto(`${vite.url}tests/e2e/pages/gamePreview.html`);
    await page.waitForFunction(() => 'previewTest' in window);
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
  });

  it('opens the game in a popup of the given size, served from the cache', async () => {
    const [opened, error] = await Promise.all([
      page.waitForEvent('popup'),
      page.evaluate(async (bytes) => window.previewTest.play(bytes, 'popup'), await gameZip('First Build')),
    ]);
    popup = opened;
    expect(error).toBeNull();
    await popup.waitForLoadState('load');
    expect(new URL(popup.url()).pathname).toBe('/game-preview/index.html');
    await expect(popup.locator('#t').textContent()).resolves.toBe('First Build');
    expect(await popup.evaluate(() => getComputedStyle(document.querySelector('h1')!).color)).toBe('rgb(1, 2, 3)');
    expect(await popup.evaluate(() => document.body.dataset.sceneLoaded)).toBe('yes');
  });

  it('answers a missing file with 404 and leaves requests outside the prefix alone', async () => {
    const answers = await page.evaluate(async () => {
      const missing = await fetch('game-preview/assets/missing.png');
      const root = await fetch('game-preview/');
      const own = await fetch('tests/e2e/pages/gamePreview.html');
      return {
        missing: [missing.status, await missing.text(), missing.headers.get('content-type')],
        root: (await root.text()).includes('First Build'),
        own: [own.status, (await own.text()).includes('game preview test page')],
      };
    });
    expect(answers.missing).toEqual([404, 'Game preview file not found: assets/missing.png', 'text/plain']);
    expect(answers.root).toBe(true);
    expect(answers.own).toEqual([200, true]);
  });

  it('plays a preview build of a fixture project from its start scene, in the popup already open', async () => {
    const { zip } = await buildFixtureZip({ fixture: 'build-project', options: { previewMode: true, includeSplashScreens: false } });
    const error = await page.evaluate(async (bytes) => window.previewTest.play(bytes, 'popup'), Array.from(zip));
    expect(error).toBeNull();
    expect(browser.contexts()[0].pages()).toHaveLength(2);
    await popup.waitForFunction(() => document.querySelector('.main_menu-container .scene-tex-title0001')?.textContent === 'Main Menu');
    expect(await popup.evaluate('SceneManager.GetCurrentScene()')).toBe('main_menu');
  });

  it('serves a scene whose name needs percent-encoding under the address the game asks for', async () => {
    const { zip } = await buildFixtureZip({
      fixture: 'build-project',
      options: { previewMode: true, includeSplashScreens: false },
      change: (files) => addProjectFile(files, 'assets/scenes/Later #2 100%.kvsc', readFileSync(join(FIXTURES_DIR, 'build-project/assets/scenes/Later.kvsc')), 'scene'),
    });
    const error = await page.evaluate(async (bytes) => window.previewTest.play(bytes, 'popup'), Array.from(zip));
    expect(error).toBeNull();
    await popup.waitForFunction(() => document.querySelector('.main_menu-container') !== null);
    await popup.evaluate('SceneManager.SwitchScene("later_#2_100%", 0)');
    await popup.waitForFunction(() => document.querySelector('#scene-container > div')?.className === 'later_#2_100%-container');
    expect(await popup.evaluate(() => document.querySelector('#scene-container')!.textContent)).not.toContain('Scene missing');
  });

  it('shows the next build in the embedded frame, without the files of the last one', async () => {
    const zip = new JSZip();
    zip.file('index.html', '<!doctype html><title>Second</title><h1 id="t">Second Build</h1>');
    const error = await page.evaluate(async (bytes) => window.previewTest.play(bytes, 'embedded'), Array.from(await zip.generateAsync({ type: 'uint8array' })));
    expect(error).toBeNull();
    const frame = page.frameLocator('iframe.preview-frame-iframe');
    await expect(frame.locator('#t').textContent()).resolves.toBe('Second Build');
    // The computed size, not the box on screen, which scales in while the frame enters.
    const size = await page.evaluate(() => { const s = getComputedStyle(document.querySelector('.preview-frame')!); return [s.width, s.height]; });
    expect(size).toEqual(['640px', '400px']);
    expect(await page.evaluate(async () => (await fetch('game-preview/style.css')).status)).toBe(404);
    // The cache, which outlives the worker, holds the new build alone.
    expect(await page.evaluate(async () => (await (await caches.open('game-preview-active')).keys()).map((request) => new URL(request.url).pathname))).toEqual(['/index.html']);
    await page.locator('.preview-frame').click({ position: { x: 10, y: 60 } });
    await expect(page.locator('.preview-frame').count()).resolves.toBe(1);
    await page.locator('.preview-frame-backdrop').click({ position: { x: 3, y: 3 } });
    await page.waitForSelector('.preview-frame', { state: 'detached' });
  });
  it('holds the game window\'s requests while a build is written, then answers them from the new files', async () => {
    const answer = await page.evaluate(async () => {
      const worker = (await navigator.serviceWorker.ready).active!;
      worker.postMessage({ type: 'preview-filling', id: 'late-build' });
      await new Promise((resolve) => setTimeout(resolve, 50));
      const asked = fetch('game-preview/late.txt').then(async (r) => [r.status, await r.text()]);
      await new Promise((resolve) => setTimeout(resolve, 200));
      const cache = await caches.open('game-preview-active');
      await cache.put(new URL('late.txt', document.baseURI).href, new Response('written late'));
      worker.postMessage({ type: 'preview-filled', id: 'late-build' });
      return asked;
    });
    expect(answer).toEqual([200, 'written late']);
  });
});
