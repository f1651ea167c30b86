import type { Browser } from 'playwright-core';
import { launchBrowser, type LaunchOptions } from './browser';
import { serveFolder } from './staticServer';

export interface GameFolder {
  dir: string;
  remove(): Promise<void>;
}

export interface GameSession {
  /** Where the served game's index.html answers. */
  url: string;
  browser: Browser;
  /** Closes the browser, stops the server and removes the game folder. */
  close(): Promise<void>;
}

/** Serves a game folder on 127.0.0.1 and starts Chromium for it. */
export async function openGameSession(game: GameFolder, options: LaunchOptions = {}): Promise<GameSession> {
  const server = await serveFolder(game.dir);
  const browser = await launchBrowser(options);
  return {
    url: server.url,
    browser,
    async close() {
      await browser.close();
      await server.close();
      await game.remove();
    },
  };
}
