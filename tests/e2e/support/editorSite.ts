import { afterAll, beforeAll } from 'vitest';
import type { Browser } from 'playwright-core';
import { launchBrowser, type LaunchOptions } from './browser';
import { serveFolder, type StaticServer } from './staticServer';

export interface EditorSite {
  /** The Chromium the file's tests open their pages in. */
  readonly browser: Browser;
  /** Where the served editor page (dist/) answers. */
  readonly url: string;
}

export interface EditorSiteOptions extends LaunchOptions {
  /** False starts nothing, for a file whose tests all skip on this machine. */
  enabled?: boolean;
}

/**
 * Serves the built editor page and starts Chromium for the tests of the file (or describe
 * block) it is called in, and closes both after them. Hooks run after module code, so the
 * fields are read through getters once the tests run.
 */
export function useEditorSite(options: EditorSiteOptions = {}): EditorSite {
  const { enabled = true, ...launch } = options;
  let browser: Browser | undefined;
  let server: StaticServer | undefined;

  beforeAll(async () => {
    if (!enabled) return;
    server = await serveFolder('dist');
    browser = await launchBrowser(launch);
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  return {
    get browser() {
      if (!browser) throw new Error('editorSite: the browser is started in beforeAll, before the tests');
      return browser;
    },
    get url() {
      if (!server) throw new Error('editorSite: the page is served in beforeAll, before the tests');
      return server.url;
    },
  };
}
