import { createServer, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import JSZip from 'jszip';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';
import { getJson, readFixtureProject, setJson } from '../support/fixtureProject';

/** The build fixture project, renamed, as a template zip. */
async function templateZip(name: string): Promise<string> {
  const files = readFixtureProject('build-project');
  setJson(files, 'project.json', { ...getJson<object>(files, 'project.json'), name, 'build.splashScreens': [] });
  const zip = new JSZip();
  for (const [path, bytes] of files) zip.file(path, bytes);
  return Buffer.from(await zip.generateAsync({ type: 'uint8array' })).toString('base64');
}

/** Serves one version manifest at /version.json, to any origin. */
async function manifestServer(): Promise<{ url: string; set(body: object): void; close(): Promise<void> }> {
  let body: object = {};
  const server: Server = createServer((request, response) => {
    const found = request.url === '/version.json';
    response.writeHead(found ? 200 : 404, { 'content-type': 'application/json', 'access-control-allow-origin': '*' });
    response.end(found ? JSON.stringify(body) : '');
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address() as AddressInfo;
  return {
    url: `http://127.0.0.1:${port}/version.json`,
    set: (next) => { body = next; },
    close: () => new Promise((resolve) => server.close(() => resolve())),
  };
}

describe('build window and update line in Chromium', () => {
  let browser: Browser;
  let vite: ViteServer;
  let manifest: Awaited<ReturnType<typeof manifestServer>>;
  let context: BrowserContext;
  let page: Page;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
    manifest = await manifestServer();
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
    await manifest?.close();
  });

  async function openPage(): Promise<void> {
    await context?.close();
    context = await browser.newContext({ viewport: { width: 900, height: 700 }, acceptDownloads: true });
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: vite.url });
    page = await context.newPage();
    await page.goto(`${vite.url}tests/e2e/pages/buildPanel.html`);
    await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
  }

  it('shows the update link for a newer version at an http address, and none for a script address', async () => {
    await openPage();
    manifest.set({ version: '0.9.1', downloadUrl: 'https://example.com/korvel/0.9.1' });
    await page.evaluate((url) => window.buildTest.checkUpdate(url), manifest.url);
    const link = page.getByRole('link', { name: 'Editor update available - v0.9.1' });
    await expect(link.getAttribute('href')).resolves.toBe('https://example.com/korvel/0.9.1');
    await expect(link.getAttribute('target')).resolves.toBe('_blank');

    manifest.set({ version: '0.9.2', downloadUrl: 'javascript:alert(document.cookie)' });
    await page.evaluate((url) => window.buildTest.checkUpdate(url), manifest.url);
    await expect(page.locator('#version-line a').count()).resolves.toBe(0);

    manifest.set({ version: '0.8.7', downloadUrl: 'https://example.com/same' });
    await page.evaluate((url) => window.buildTest.checkUpdate(url), manifest.url);
    await expect(page.locator('#version-line a').count()).resolves.toBe(0);
  });

  it('says "No project open." when there is no project', async () => {
    await openPage();
    await page.evaluate(() => window.buildTest.showPanel());
    await expect(page.getByText('No log entries yet.').isVisible()).resolves.toBe(true);
    await page.getByRole('button', { name: 'Build Project' }).click();
    await page.getByText('No project open.').waitFor();
    await expect(page.locator('.build-status.error').textContent()).resolves.toBe('Error');
  });

  it('builds a template project with the bar reaching 100 %, then downloads and copies the log', async () => {
    await openPage();
    await page.evaluate(([zip]) => window.buildTest.openProject(zip, 'My Game'), [await templateZip('My Game')]);
    await page.evaluate(() => window.buildTest.showPanel());

    // The choices shown come from project.json and are written back before the build.
    await page.getByRole('button', { name: 'Dev' }).click();
    await expect(page.getByRole('switch').count()).resolves.toBe(0);
    await page.getByText('Dev skips minification and asset processing').waitFor();
    await page.getByRole('button', { name: 'Prod' }).click();
    await page.getByRole('switch', { name: 'Minify Output' }).click();
    await expect(page.getByRole('switch').getAttribute('aria-checked')).resolves.toBe('false');
    await expect(page.locator('#build-target').inputValue()).resolves.toBe('html-basic');

    await page.getByRole('button', { name: 'Build Project' }).click();
    await page.getByText('Done', { exact: true }).waitFor();
    await expect(page.locator('.build-progress-text').textContent()).resolves.toBe('100%');
    // The files were compressed in the build workers, off the page's thread.
    expect(page.workers().some((worker) => worker.url().includes('buildWorker'))).toBe(true);
    await expect(page.evaluate(() => window.buildTest.projectSetting('build.minify'))).resolves.toBe(false);
    await expect(page.evaluate(() => window.buildTest.projectSetting('build.buildType'))).resolves.toBe('prod');

    const messages = await page.locator('.build-log-message').allTextContents();
    const order = ['── Initialising build ──', '── Reading project data ──', '── Collecting assets ──', '── Copying assets ──', '── Processing templates ──', '── Compressing ──'];
    expect(messages.filter((m) => order.includes(m))).toEqual(order);
    expect(messages[messages.length - 1]).toMatch(/^Build complete - \d+\.\d KB$/);
    await expect(page.locator('.build-log-line.success .build-log-icon').textContent()).resolves.toBe('✓');
    // The last line is in view: inside the log's shown part and inside the panel's, which scrolls
    // too once the window is shorter than its sections.
    const shown = await page.evaluate(() => {
      const last = document.querySelector('.build-log-line:last-child')!.getBoundingClientRect();
      const inside = (box: DOMRect) => last.top >= box.top - 0.5 && last.bottom <= box.bottom + 0.5;
      const panel = document.querySelector('.build-panel')!;
      return { log: inside(document.querySelector('.build-log')!.getBoundingClientRect()), panel: inside(panel.getBoundingClientRect()), panelScrolls: panel.scrollHeight > panel.clientHeight };
    });
    expect(shown).toEqual({ log: true, panel: true, panelScrolls: true });

    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name: 'Download ZIP' }).click()]);
    expect(download.suggestedFilename()).toBe('My Game_build.zip');
    const saved = await download.createReadStream();
    const chunks: Buffer[] = [];
    for await (const chunk of saved) chunks.push(chunk as Buffer);
    const zip = await JSZip.loadAsync(Buffer.concat(chunks));
    expect(zip.file('index.html')).not.toBeNull();
    expect(zip.file('assets/scenes/main_menu.js')).not.toBeNull();

    const copy = page.getByRole('button', { name: 'Copy log' });
    await copy.click();
    // The tick follows the clipboard's answer, and goes again 2 s later.
    await copy.locator('svg.lucide-check').waitFor();
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    const lines = copied.split('\n');
    expect(lines).toHaveLength(messages.length);
    expect(lines[0]).toMatch(/^\[\d\d:\d\d:\d\d\] ── ── Initialising build ──$/);
    expect(lines.some((l) => /^\[\d\d:\d\d:\d\d\] {3}Target: {2}html-basic$/.test(l))).toBe(true);
    await page.waitForFunction(() => document.querySelector('.build-copy svg.lucide-copy') !== null);

    // The minification and compression workers change nothing in the zip.
    const digests = await page.evaluate(async () => [
      await window.buildTest.buildDigest(0), await window.buildTest.buildDigest(1), await window.buildTest.buildDigest(4),
    ]);
    expect(new Set(digests).size).toBe(1);
  });

  it('ends a Windows build without a player in "Error" with the pipeline\'s message, and opens the build settings', async () => {
    await openPage();
    await page.evaluate(([zip]) => window.buildTest.openProject(zip, 'Win Game'), [await templateZip('Win Game')]);
    await page.evaluate(() => window.buildTest.showPanel());
    await page.locator('#build-target').selectOption({ label: 'Windows App' });
    await page.getByRole('button', { name: 'Build Project' }).click();
    await page.locator('.build-status.error').waitFor();
    await expect(page.locator('.build-error').textContent()).resolves.toContain('Standalone Windows shell binary not found at /runtime-shells/windows/KorvelPlayer.exe');

    await page.getByRole('button', { name: 'Open Settings' }).click();
    expect(await page.evaluate(() => window.buildTest.settingsTab())).toBe('build');
    expect(await page.evaluate(() => window.buildTest.openWindows())).toContain('projectSettings');
  });
});
