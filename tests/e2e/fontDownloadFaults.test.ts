// The fonts window's downloads in Chromium against a web-font service that misbehaves: it
// redirects to a second local server (which counts what reaches it), drips a file byte by
// byte, states a length it never sends, and sends more than any font. Nothing reaches the
// second server, the author can cancel, and nothing is stored.
import { createServer, type IncomingMessage, type Server, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { readFixtureProject } from '../support/fixtureProject';
import { launchBrowser } from './support/browser';
import { chooseFromBrandMenu, openProjectFromHub, seedBrowserProject } from './support/editorRoad';
import { serveFolder, type StaticServer } from './support/staticServer';

const PROJECT = 'Fixture <Game> & "Co" $1';
const FOLDER = 'build-project';
const MiB = 1024 * 1024;

interface LocalServer { address: string; requests: string[]; close(): Promise<void> }

/** A server on 127.0.0.1 that records every request's path and answers with `handle`. */
async function localServer(handle: (request: IncomingMessage, response: ServerResponse, address: string) => void): Promise<LocalServer> {
  const requests: string[] = [];
  let address = '';
  const server: Server = createServer((request, response) => {
    requests.push(request.url ?? '');
    response.setHeader('Access-Control-Allow-Origin', '*');
    handle(request, response, address);
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  address = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
  return { address, requests, close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }) };
}

const woff2Head = Buffer.from([0x77, 0x4f, 0x46, 0x32, 0, 0, 0, 0]);

describe('font downloads from a service that misbehaves', () => {
  let browser: Browser;
  let site: StaticServer;
  let elsewhere: LocalServer;
  let service: LocalServer;
  let page: Page;
  /** Drips still sending, ended when the page lets go of them. */
  const drips = new Set<ReturnType<typeof setInterval>>();
  let dripsClosed = 0;

  beforeAll(async () => {
    site = await serveFolder('dist');
    elsewhere = await localServer((_request, response) => { response.writeHead(200, { 'Content-Type': 'text/css' }).end(''); });
    service = await localServer((request, response, address) => {
      const url = new URL(request.url ?? '/', address);
      const families = url.searchParams.getAll('family');
      const family = (families[0] ?? '').split(':')[0];
      if (url.pathname === '/css2') {
        // The window's previews ask for the regular style of each family: they get no faces.
        if (families.some((query) => query.endsWith(':wght@400'))) return void response.writeHead(200, { 'Content-Type': 'text/css' }).end('');
        // A stylesheet sent somewhere else.
        if (family === 'ABeeZee') return void response.writeHead(302, { Location: `${elsewhere.address}/css2${url.search}` }).end();
        const file = `${address}/s/${family.replace(/\s+/g, '').toLowerCase()}.woff2`;
        return void response.writeHead(200, { 'Content-Type': 'text/css' })
          .end(`/* latin */\n@font-face {\n  font-family: '${family}';\n  font-style: normal;\n  font-weight: 400;\n  src: url(${file}) format('woff2');\n}\n`);
      }
      switch (url.pathname) {
        case '/s/roboto.woff2': // A font file sent somewhere else.
          return void response.writeHead(302, { Location: `${elsewhere.address}/font.woff2` }).end();
        case '/s/lato.woff2': { // A byte at a time, for ever.
          response.writeHead(200, { 'Content-Type': 'font/woff2' });
          response.write(woff2Head);
          const drip = setInterval(() => response.write(Buffer.from([0])), 50);
          drips.add(drip);
          response.on('close', () => { clearInterval(drip); drips.delete(drip); dripsClosed += 1; });
          return undefined;
        }
        case '/s/inter.woff2': // A length far over the cap, stated and never sent.
          response.writeHead(200, { 'Content-Type': 'font/woff2', 'Content-Length': String(40 * MiB) });
          return void response.write(woff2Head);
        case '/s/merriweather.woff2': { // More than any font, its length not stated.
          response.writeHead(200, { 'Content-Type': 'font/woff2' });
          response.write(woff2Head);
          const block = Buffer.alloc(MiB);
          let sent = 0;
          const more = () => {
            while (sent < 40 && !response.destroyed) {
              sent += 1;
              if (!response.write(block)) return void response.once('drain', more);
            }
            response.end();
          };
          return more();
        }
        default:
          return void response.writeHead(404).end();
      }
    });
    browser = await launchBrowser();
    page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
    page.on('pageerror', (error) => console.error('page error:', error));
    await page.goto(site.url);
    await page.evaluate((address) => {
      localStorage.setItem('app_settings_webFonts_cssEndpoint', JSON.stringify(address));
      localStorage.setItem('app_settings_webFonts_fileHost', JSON.stringify(address));
    }, service.address);
    await seedBrowserProject(page, FOLDER, readFixtureProject('build-project'));
    await page.reload();
    await openProjectFromHub(page, PROJECT);
    await chooseFromBrandMenu(page, 'Font Manager');
    await page.locator('[data-window-id="fontManager"]').getByRole('tab', { name: 'Download Fonts' }).click();
  });
  afterAll(async () => {
    for (const drip of drips) clearInterval(drip);
    await browser?.close();
    await Promise.all([site?.close(), service?.close(), elsewhere?.close()]);
  });

  const win = () => page.locator('[data-window-id="fontManager"]');
  const card = (family: string) => win().locator(`.font-family[data-family="${family}"]`);
  async function startDownload(family: string): Promise<void> {
    await win().getByRole('textbox', { name: 'Search fonts…' }).fill(family);
    await card(family).getByRole('button', { name: 'Download' }).click();
  }
  const storedFonts = (family: string) => page.evaluate(async ({ folder, family }) => {
    try {
      let dir = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
      for (const segment of [folder, 'assets', 'fonts', family]) dir = await dir.getDirectoryHandle(segment);
      const names: string[] = [];
      for await (const name of (dir as unknown as { keys(): AsyncIterable<string> }).keys()) names.push(name);
      return names;
    } catch {
      return [];
    }
  }, { folder: FOLDER, family });

  it.each([
    ['Roboto', (address: string) => `Download failed: The font file ${address}/s/roboto.woff2 is not on ${address}`],
    ['ABeeZee', (address: string) => `Download failed: The stylesheet did not come from ${address}`],
    ['Inter', (address: string) => `Download failed: The font file ${address}/s/inter.woff2 is larger than 32 MiB`],
    ['Merriweather', (address: string) => `Download failed: The font file ${address}/s/merriweather.woff2 is larger than 32 MiB`],
  ])('refuses %s, storing nothing and asking nothing of another server', async (family, message) => {
    await startDownload(family);
    await expect.poll(() => win().locator('.font-error').textContent()).toBe(message(service.address));
    await card(family).getByRole('button', { name: 'Download' }).waitFor();
    expect(await storedFonts(family)).toEqual([]);
    expect(elsewhere.requests).toEqual([]);
  });

  it('lets the author cancel a download that drips, which lets go of the server', async () => {
    await startDownload('Lato');
    await card('Lato').getByText('Downloading…').waitFor();
    await expect.poll(() => service.requests.filter((path) => path === '/s/lato.woff2').length).toBe(1);
    await card('Lato').getByRole('button', { name: 'Cancel' }).click();
    await card('Lato').getByRole('button', { name: 'Download' }).waitFor();
    await expect.poll(() => dripsClosed).toBe(1);
    expect(await win().locator('.font-error').count()).toBe(0);
    expect(await storedFonts('Lato')).toEqual([]);
  });
});
