// The preview's service worker, run over stand-ins for its global scope: which requests
// it answers, and under which cache address it looks each one up.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { runInNewContext } from 'node:vm';
import { describe, expect, it } from 'vitest';
import { previewCachePath } from './previewCacheKey';

const WORKER = readFileSync(join(__dirname, '../../../public/game-preview-sw.js'), 'utf8');
const ORIGIN = 'http://127.0.0.1:5173';

type FetchListener = (event: { request: { url: string }; respondWith(answer: Promise<unknown>): void }) => void;
type MessageListener = (event: { data: unknown; ports: { postMessage(message: unknown): void }[]; waitUntil(work: Promise<unknown>): void }) => void;

/** A cache whose writes finish when the test says so (or fail with `failWith`). */
function heldCache() {
  const stored = new Map<string, Response>();
  let finish = () => {};
  const writesDone = new Promise<void>((resolve) => { finish = resolve; });
  const cache = {
    stored,
    failWith: null as string | null,
    finish,
    deleted: 0,
    match: async (key: string) => stored.get(key),
    put: async (key: string, response: Response) => {
      await writesDone;
      if (cache.failWith) throw new Error(cache.failWith);
      stored.set(key, response);
    },
  };
  return cache;
}

function loadWorker() {
  const listeners: Record<string, FetchListener | MessageListener> = {};
  const looked: string[] = [];
  const scope = {
    location: { href: `${ORIGIN}/game-preview-sw.js`, origin: ORIGIN },
    addEventListener: (name: string, listener: FetchListener) => { listeners[name] = listener; },
    skipWaiting: () => undefined,
    clients: { claim: async () => undefined },
  };
  let cache: ReturnType<typeof heldCache> | null = null;
  const caches = {
    open: async () => ({
      match: async (key: string) => { looked.push(key); return cache ? cache.match(key) : `cached ${key}`; },
      put: (key: string, response: Response) => cache!.put(key, response),
    }),
    delete: async () => { if (cache) cache.deleted += 1; return true; },
  };
  runInNewContext(WORKER, { self: scope, caches, URL, Response, Map, Promise, Error, Array, setTimeout, clearTimeout, decodeURIComponent, encodeURIComponent });
  /** What the worker does with a request: null when it leaves it to the network. */
  async function request(url: string): Promise<unknown> {
    let answer: Promise<unknown> | null = null;
    (listeners.fetch as FetchListener)({ request: { url }, respondWith: (value) => { answer = value; } });
    return answer === null ? null : await answer;
  }
  /** Hands a build's files over as the editor does; what the worker tells the editor back. */
  function handOver(id: string, files: Record<string, string>) {
    const told: unknown[] = [];
    const work: Promise<unknown>[] = [];
    (listeners.message as MessageListener)({
      data: { type: 'preview-filling', id, files: Object.entries(files).map(([path, text]) => ({ path, type: 'text/plain', bytes: new TextEncoder().encode(text) })) },
      ports: [{ postMessage: (message) => told.push(message) }],
      waitUntil: (promise) => work.push(promise),
    });
    return { told, done: () => Promise.all(work) };
  }
  /** Makes the cache one whose writes are held. */
  function holdCache() {
    cache = heldCache();
    return cache;
  }
  return { request, looked, handOver, holdCache };
}

const settledYet = async (promise: Promise<unknown>) => {
  let settled = false;
  void promise.then(() => { settled = true; });
  await new Promise((resolve) => setTimeout(resolve, 10));
  return settled;
};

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

  it('answers the handed files at once while it writes them, and other requests once the cache is written', async () => {
    const worker = loadWorker();
    const cache = worker.holdCache();
    const { told, done } = worker.handOver('b1', { 'index.html': '<h1>One</h1>', 'a%23b.js': 'x' });
    expect(told).toEqual([{ type: 'preview-received', id: 'b1' }]);
    const page = await worker.request(`${ORIGIN}/game-preview/`) as Response;
    expect([await page.text(), page.headers.get('content-type')]).toEqual(['<h1>One</h1>', 'text/plain']);
    expect(await (await worker.request(`${ORIGIN}/game-preview/a%23b.js`) as Response).text()).toBe('x');
    const missing = worker.request(`${ORIGIN}/game-preview/missing.png`) as Promise<Response>;
    expect(await settledYet(missing)).toBe(false);
    cache.finish();
    await done();
    expect((await missing).status).toBe(404);
    expect(cache.deleted).toBe(1);
    expect([...cache.stored.keys()]).toEqual([`${ORIGIN}/index.html`, `${ORIGIN}/a%23b.js`]);
    expect(told.at(-1)).toEqual({ type: 'preview-written', id: 'b1', error: null });
  });

  it('answers from the next build only, and no longer from memory once a write fails', async () => {
    const worker = loadWorker();
    const cache = worker.holdCache();
    worker.handOver('b1', { 'index.html': 'one', 'old.js': 'old' });
    const second = worker.handOver('b2', { 'index.html': 'two' });
    expect(await (await worker.request(`${ORIGIN}/game-preview/index.html`) as Response).text()).toBe('two');
    const old = worker.request(`${ORIGIN}/game-preview/old.js`) as Promise<Response>;
    cache.failWith = 'quota exceeded';
    cache.finish();
    await second.done();
    expect(second.told.at(-1)).toEqual({ type: 'preview-written', id: 'b2', error: 'quota exceeded' });
    expect((await old).status).toBe(404);
    expect((await worker.request(`${ORIGIN}/game-preview/index.html`) as Response).status).toBe(404);
  });
});
