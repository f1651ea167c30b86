import { afterAll, beforeAll } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './browser';
import { startVite, type ViteServer } from './viteServer';

export interface TestPageSession {
  /** The page opened by the last `open`. */
  readonly page: Page;
  /** The dev server's address, ending in "/". */
  readonly url: string;
  /**
   * Opens tests/e2e/pages/<name>.html in a fresh browser context (fresh storage) and waits
   * until the page marks its body ready. `beforeLoad` runs on the new page first.
   */
  open(name: string, beforeLoad?: (page: Page) => Promise<void>): Promise<Page>;
  /** Loads the current page again in the same context, keeping its storage. */
  reload(): Promise<void>;
}

const VIEWPORT = { width: 800, height: 600 };

async function waitReady(page: Page): Promise<void> {
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
}

/** Starts Vite and Chromium for a test file and gives it pages under tests/e2e/pages. */
export function useTestPages(viewport = VIEWPORT): TestPageSession {
  let browser: Browser;
  let vite: ViteServer;
  let context: BrowserContext | undefined;
  let current: Page | undefined;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await context?.close();
    await browser?.close();
    await vite?.close();
  });

  return {
    get page() {
      if (!current) throw new Error('testPage: no page is open');
      return current;
    },
    get url() {
      return vite.url;
    },
    async open(name, beforeLoad) {
      await context?.close();
      context = await browser.newContext({ viewport });
      current = await context.newPage();
      await beforeLoad?.(current);
      await current.goto(`${vite.url}tests/e2e/pages/${name}.html`);
      await waitReady(current);
      return current;
    },
    async reload() {
      if (!current) throw new Error('testPage: no page is open');
      await current.reload();
      await waitReady(current);
    },
  };
}
