import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { serveFolder, type StaticServer } from './support/staticServer';

// A small game page (tests/fixtures/revealer/page) that loads runtime/revealer.js as the
// game does, reveals the fixture chapter, waits for a click and offers two options.
describe('Revealer in Chromium', () => {
  let browser: Browser;
  let server: StaticServer;
  beforeAll(async () => {
    server = await serveFolder(process.cwd());
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  it('reveals a chapter, clicks through a wait and follows an option', async () => {
    const page = await browser.newPage();
    const problems: string[] = [];
    page.on('console', (message) => { if (message.type() === 'error' || message.type() === 'warning') problems.push(message.text()); });
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(`${server.url}tests/fixtures/revealer/page/index.html`);

    const text = page.locator('#text');
    await expect.poll(() => text.textContent()).toBe('Hi you.');
    await expect(page.locator('#speaker').textContent()).resolves.toBe('elara (serious)');
    expect(await page.getByRole('button').count()).toBe(0);

    await page.locator('#stage').click({ position: { x: 5, y: 5 } });
    await page.getByRole('button', { name: 'Fight, then run' }).waitFor();
    expect(await text.textContent()).toBe('Hi you.Go');
    expect(await page.getByRole('button').allTextContents()).toEqual(['Fight, then run', 'flee']);

    await page.getByRole('button', { name: 'Fight, then run' }).click();
    await expect.poll(() => text.textContent()).toBe('You fight.');
    // The page's stand-in Store is a script global, reached by name.
    expect(await page.evaluate('Store.GetState()')).toEqual({ fought: true, paused: false });
    expect(problems).toEqual([]);
  });

  it('reveals the node a link names when the link is clicked', async () => {
    const page = await browser.newPage();
    await page.goto(`${server.url}tests/fixtures/revealer/page/index.html`);
    await expect.poll(() => page.locator('#text').textContent()).toBe('Hi you.');
    await page.locator('#stage').click({ position: { x: 5, y: 5 } });
    await page.locator('.style-link', { hasText: 'Go' }).click();
    await expect.poll(() => page.locator('#text').textContent()).toBe('You fight.');
  });
});
