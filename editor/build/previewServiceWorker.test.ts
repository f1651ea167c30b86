// The preview's service worker, run over stand-ins for its global scope: which requests
// it answers, and under which cache address it looks each one up.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import { previewCachePath } from './previewCacheKey';

const WORKER = readFileSync(join(__dirname, '../../public/game-preview-sw.js'), 'utf8');
const ORIGIN = 'http://127.0.0.1:5173';

type FetchListener = (event: { request: { url: string }; respondWith(answer: Promise<unknown>): void }) => void;

function loadWorker() {
  const listeners: Record<string, FetchListener> = {};
  const looked: string[] = [];
  const scope = {
    location: { href: `${ORIGIN}/game-preview-sw.js`, origin: ORIGIN },
    addEventListener: (name: string, listener: FetchListener) => { listeners[name] = listener; },
    skipWaiting: () => undefined,
    clients: { claim: async () => undefined },
  };
  const caches = { open: async () => ({ match: async (key: string) => { looked.push(key); return `cached ${key}`; } }) };
  runInNewContext(WORKER, { self: scope, caches, URL, Response, decodeURIComponent, encodeURIComponent });
  /** What the worker does with a request: null when it leaves it to the network. */
  async function request(url: string): Promise<unknown> {
    let answer: Promise<unknown> | null = null;
    listeners.fetch({ request: { url }, respondWith: (value) => { answer = value; } });
    return answer === null ? null : await answer;
  }
  return { request, looked };
}

describe('the preview service worker', () => {
  it.each([
    ['another origin', 'https://fonts.example.com/game-preview/index.html'],
    ['the same host on another port', 'http://127.0.0.1:9999/game-preview/index.html'],
    ['an editor file', `${ORIGIN}/assets/index.js`],
  ])('leaves a request to %s to the network', async (_what, url) => {
    const worker = loadWorker();
    expect(await worker.request(url)).toBeNull();
    expect(worker.looked).toEqual([]);
  });

  it.each([
    ['a#b', 'assets/scenes/a%23b.js'],
    ['50%', 'assets/scenes/50%25.js'],
    ['what?', 'assets/scenes/what%3F.js'],
    ['two words', 'assets/scenes/two%20words.js'],
    ['plain', 'assets/scenes/plain.js'],
  ])('finds the scene %j where the editor cached it', async (scene, requested) => {
    const worker = loadWorker();
    // The game asks for a scene by its encoded name (the scene manager's address).
    expect(`assets/scenes/${encodeURIComponent(scene)}.js`).toBe(requested);
    await worker.request(`${ORIGIN}/game-preview/${requested}`);
    expect(worker.looked).toEqual([new URL(previewCachePath(`assets/scenes/${scene}.js`), `${ORIGIN}/`).href]);
  });

  it('matches a path the page left unencoded and serves index.html for the folder', async () => {
    const worker = loadWorker();
    await worker.request(`${ORIGIN}/game-preview/assets/images/50%.png`);
    await worker.request(`${ORIGIN}/game-preview/`);
    expect(worker.looked).toEqual([
      new URL(previewCachePath('assets/images/50%.png'), `${ORIGIN}/`).href,
      `${ORIGIN}/index.html`,
    ]);
  });
});
