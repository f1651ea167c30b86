// Close Project with a dirty scene window in the built browser editor (dist/, from
// `npx vite build`): the time from the click on the menu entry until the frame that shows
// the unsaved-changes question has been drawn and until its entrance has ended, as built
// and with the page blur drawn during the dialog's fade (the earlier behaviour), in one run.
//
//   node bench/close_project/run.mjs [--ratios] [--short] [--rounds N]
import { execFileSync } from 'node:child_process';
import { readFile, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { benchArgs } from '../benchRounds.mjs';

const dist = fileURLToPath(new URL('../../dist/', import.meta.url));
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json', '.svg': 'image/svg+xml', '.png': 'image/png', '.zip': 'application/zip', '.woff2': 'font/woff2', '.webp': 'image/webp' };
const OLD_FADE = '.dialog-enter-active.dialog-backdrop, .dialog-leave-active.dialog-backdrop { backdrop-filter: blur(3px) !important; }';

function serve() {
  const server = createServer(async (req, res) => {
    try {
      let file = normalize(join(dist, decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname)));
      if (!file.startsWith(dist.replace(/\/$/, '')) || file.includes(`${sep}..`)) throw new Error('outside');
      if ((await stat(file).catch(() => null))?.isDirectory()) file = join(file, 'index.html');
      res.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' }).end(await readFile(file));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function dirtyScene(page, url) {
  await page.goto(url);
  await page.getByRole('tab', { name: 'Templates' }).click();
  await page.click('[data-template="basic_template"]');
  const dialog = page.getByRole('dialog', { name: 'New Project' });
  await dialog.getByLabel('Project Name *').fill('Closing');
  await dialog.getByLabel('Browser Storage').check();
  await dialog.getByRole('button', { name: 'Create Project' }).click();
  await page.waitForSelector('[data-project-loaded]');
  if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
  await page.locator('.fm-tree-row[data-path="assets/scenes"]').click();
  await page.locator('.fm-tile', { has: page.locator('.fm-tile-name', { hasText: 'Main Menu' }) }).dblclick();
  await page.locator('.canvas-stage [data-wrapper-id="tex-title0001"]').waitFor();
  await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).click();
  await page.keyboard.press('Delete');
  await page.locator('.scene-canvas .tool.save.dirty').waitFor();
}

/** [until the question's frame is drawn, until its entrance has ended], in ms. */
async function closeOnce(page) {
  await page.locator('.frame-brand').click();
  const item = page.locator('.context-menu').getByText('Close Project', { exact: true });
  await item.waitFor();
  await page.evaluate(() => {
    window.closeTimes = new Promise((resolve) => {
      document.addEventListener('click', () => {
        const start = performance.now();
        let shown = 0;
        const seen = () => {
          if (document.querySelector('.dialog-backdrop .dialog')) requestAnimationFrame(() => requestAnimationFrame(() => { shown = performance.now() - start; }));
          else requestAnimationFrame(seen);
        };
        requestAnimationFrame(seen);
        const ended = (event) => {
          if (!event.target.classList?.contains('dialog')) return;
          document.removeEventListener('transitionend', ended);
          requestAnimationFrame(() => resolve([shown, performance.now() - start]));
        };
        document.addEventListener('transitionend', ended);
      }, { capture: true, once: true });
    });
  });
  await item.click();
  const times = await page.evaluate(() => window.closeTimes);
  await page.getByRole('dialog').getByRole('button', { name: 'Cancel' }).click();
  await page.locator('.dialog-backdrop').waitFor({ state: 'detached' });
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

export async function main(args) {
  const { rounds, ratiosOnly: ratios } = benchArgs(args, 'closeProject', { rounds: 9 }, { rounds: 1 });
  const server = await serve();
  const executablePath = process.env.KORVEL_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
  const browser = await chromium.launch({
    executablePath, headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
    await dirtyScene(page, `http://127.0.0.1:${server.address().port}/`);
    const built = [];
    const old = [];
    const oldStyle = { content: OLD_FADE };
    for (let round = 0; round < rounds; round++) {
      built.push(await closeOnce(page));
      const tag = await page.addStyleTag(oldStyle);
      old.push(await closeOnce(page));
      await tag.evaluate((element) => element.remove());
    }
    const row = (name, list) => `${name.padEnd(28)} drawn ${median(list.map((t) => t[0])).toFixed(1).padStart(7)} ms   entrance over ${median(list.map((t) => t[1])).toFixed(1).padStart(7)} ms`;
    console.error(`Close Project to its question, median of ${rounds} (1400 x 900, no GPU)`);
    console.error(row('as built', built));
    console.error(row('blur during the fade', old));
    const ratio = median(built.map((t) => t[1])) / median(old.map((t) => t[1]));
    if (ratios) console.log(`close project, question's entrance / with the blur in the fade: ${ratio.toFixed(2)} (goal < 0.8)`);
    else console.log(`ratio (entrance as built / with the blur in the fade): ${ratio.toFixed(2)}`);
  } finally {
    await browser.close();
    server.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
