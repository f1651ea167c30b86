import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { serveFolder, type StaticServer } from './support/staticServer';

describe('browser build of the editor page', () => {
  let browser: Browser;
  let server: StaticServer;
  beforeAll(async () => {
    server = await serveFolder('dist');
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  it('loads and shows the product name', async () => {
    const page = await browser.newPage();
    await page.goto(server.url);
    await expect(page.getByRole('heading', { name: 'Project Korvel' }).textContent()).resolves.toBe('Project Korvel');
    expect(await page.title()).toBe('Project Korvel');
  });
});
