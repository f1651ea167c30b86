// The game of the Basic Narrative template, with a speaking character written into its
// chapter, built and played to its end with the mouse: the template's scene shows who
// speaks and the reveal goes on; a scene that registers no character handler does not
// stall the story either, and says so once in the console. Then the story text box of each
// template's game, given a passage far taller than itself, read to its end and every link
// in it clicked, as a player reaches them: by the mouse wheel over the box.
import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import JSZip from 'jszip';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { serveFolder } from './support/staticServer';
import { addProjectFile, buildProjectGame } from '../support/builtGame';
import { getJson, setJson, type ProjectFiles } from '../support/fixtureProject';

const CHAPTER = 'assets/chapters/Example Narrative.kvcp';
const SCENE = 'assets/scenes/main.kvsc';
// A 1×1 PNG: the portrait only has to load.
const PIXEL = Uint8Array.from(Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==', 'base64'));

interface Chapter { nodes: { id: string; content: string }[] }
interface Scene { root: { props: { script: string } } }

async function templateFiles(id: string): Promise<ProjectFiles> {
  const zip = await JSZip.loadAsync(readFileSync(`project templates/${id}.zip`));
  const files: ProjectFiles = new Map();
  for (const entry of Object.values(zip.files)) if (!entry.dir) files.set(entry.name, await entry.async('uint8array'));
  return files;
}

async function templateWithMira(): Promise<ProjectFiles> {
  const files = await templateFiles('basic_narrative');
  addProjectFile(files, 'assets/characters/mira.png', PIXEL, 'image');
  addProjectFile(files, 'assets/characters/mira_smile.png', PIXEL, 'image');
  addProjectFile(files, 'assets/characters/Mira.kvch', new TextEncoder().encode(JSON.stringify({
    key: 'mira', name: 'Mira', description: '', image: 'assets/characters/mira.png', tags: [],
    variants: { smile: { image: 'assets/characters/mira_smile.png', properties: {} } }, properties: {},
  }, null, 2)), 'character');
  const chapter = getJson<Chapter>(files, CHAPTER);
  const lead: Record<string, string> = { start: '[SetCharacter(mira)]\n', fonts: '[SetCharacter()]\n', end: '[SetCharacter(mira,variant=smile)]\n' };
  for (const node of chapter.nodes) node.content = (lead[node.id] ?? '') + node.content;
  setJson(files, CHAPTER, chapter);
  return files;
}

/** The template's scene with its character handlers taken out. */
function withoutCharacterHandlers(files: ProjectFiles): ProjectFiles {
  const scene = getJson<Scene>(files, SCENE);
  scene.root.props.script = scene.root.props.script.split('\n').filter((line) => !/\['(Un)?[sS]etCharacter/.test(line)).join('\n');
  expect(scene.root.props.script).not.toMatch(/'(Un)?[sS]etCharacter(All)?'/);
  setJson(files, SCENE, scene);
  return files;
}

let browser: Browser;
beforeAll(async () => { browser = await launchBrowser(); });
afterAll(async () => { await browser?.close(); });

const text = (page: Page) => page.locator('.scene-tex-maintext01').textContent();
const speaker = (page: Page) => page.locator('.scene-tex-speaker001');

/** Clicks the stage until the option of that text shows, then clicks the option. */
async function choose(page: Page, option: string): Promise<void> {
  const button = page.locator('[class*="scene-tex-option"]', { hasText: new RegExp(`^${option}$`) });
  await expect.poll(async () => {
    if (await button.isVisible()) return true;
    await page.locator('.scene-con-stage00001').click({ position: { x: 500, y: 360 } });
    return false;
  }, { interval: 200 }).toBe(true);
  await button.click();
}

describe('the Basic Narrative game with a speaking character', () => {
  it.each([
    { scene: 'the scene of the template', change: (files: ProjectFiles) => files, shows: true },
    { scene: 'a scene without character handlers', change: withoutCharacterHandlers, shows: false },
  ])('is played to its end through $scene', async ({ change, shows }) => {
    const game = await buildProjectGame(change(await templateWithMira()), 'Narrative', { includeSplashScreens: false });
    const server = await serveFolder(game.dir);
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const warnings: string[] = [];
    page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
    try {
      await page.goto(server.url);
      await expect.poll(() => text(page)).toMatch(/^Welcome to the Basic Narrative/);
      if (shows) {
        await expect.poll(() => speaker(page).textContent()).toBe('Mira');
        await expect.poll(() => speaker(page).isVisible()).toBe(true);
        await expect.poll(() => page.locator('.scene-con-portrait01 img').getAttribute('src')).toBe('assets/characters/mira.png');
      }
      await choose(page, 'Fonts');
      await expect.poll(() => text(page)).toMatch(/^Styles can use the project's fonts/);
      if (shows) {
        await expect.poll(() => speaker(page).isVisible()).toBe(false);
        await expect.poll(() => page.locator('.scene-con-portrait01 img').count()).toBe(0);
      }
      await choose(page, 'Finish');
      await expect.poll(() => text(page)).toMatch(/^That is the whole tour/);
      await page.locator('[class*="scene-tex-option"]', { hasText: 'Start again' }).waitFor();
      if (shows) {
        expect(await speaker(page).textContent()).toBe('Mira');
        expect(await page.locator('.scene-con-portrait01 img').getAttribute('src')).toBe('assets/characters/mira_smile.png');
      }
      // The game's log puts the script's place before each line.
      const unhandled = warnings.filter((line) => line.includes('no handler registered')).map((line) => line.replace(/^\[[^\]]*\] /, ''));
      expect(unhandled).toEqual(shows ? [] : ['Revealer: no handler registered for SetCharacter, so the reveal goes on without waiting for Unpause']);
    } finally {
      await page.close();
      await server.close();
      await game.remove();
    }
  });
});

// Short lines, so that the passage is tall at once; the click wait halfway lets the player
// scroll back while more text is still to come.
const LINE_COUNT = 36;
const LINK_LINES: Record<number, string> = { 2: '<link first>First</link>', 19: '<link middle>Middle</link>', [LINE_COUNT]: '<link last>Last</link>' };
const line = (index: number) => LINK_LINES[index] ?? `Line ${index}`;
const lines = (from: number, to: number) => Array.from({ length: to - from + 1 }, (_, offset) => line(from + offset)).join('\n');
const LONG_PASSAGE = `[TextSpeed(10)]${lines(1, 18)}\n[AwaitClick()]\n${lines(19, LINE_COUNT)}`;

/** The template's chapter holding only the long passage and a room behind each of its links. */
function withLongPassage(files: ProjectFiles, chapterPath: string): ProjectFiles {
  const chapter = getJson<{ nodes: Record<string, unknown>[] }>(files, chapterPath);
  const [model] = chapter.nodes;
  const node = (id: string, content: string, x: number) => {
    const record: Record<string, unknown> = { ...model, id, content, x, y: 0, connections: [], brokenLinks: [], tags: [] };
    if (id === 'start') record.isStartNode = true;
    else delete record.isStartNode;
    return record;
  };
  chapter.nodes = [
    node('start', LONG_PASSAGE, 0),
    ...['first', 'middle', 'last'].map((id, index) => node(id, `Room ${id}. <link start>Back</link>`, 300 * (index + 1))),
  ];
  setJson(files, chapterPath, chapter);
  return files;
}

interface Box { scrollTop: number; scrollHeight: number; clientHeight: number; newestInView: boolean }

/** The text box's scrolling, and whether the last revealed character lies inside what it shows. */
const boxState = (page: Page, box: string) => page.evaluate((selector): Box => {
  const element = document.querySelector(selector)!;
  const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
  let last: Text | null = null;
  while (walker.nextNode()) if ((walker.currentNode as Text).data.trim() !== '') last = walker.currentNode as Text;
  const shown = element.getBoundingClientRect();
  let newestInView = false;
  if (last) {
    const end = last.data.trimEnd().length;
    const range = document.createRange();
    range.setStart(last, end - 1);
    range.setEnd(last, end);
    const char = range.getBoundingClientRect();
    newestInView = char.top >= shown.top - 1 && char.bottom <= shown.top + element.clientHeight + 1;
  }
  return { scrollTop: element.scrollTop, scrollHeight: element.scrollHeight, clientHeight: element.clientHeight, newestInView };
}, box);

/** The revealed text, in the lines the box shows it. */
const revealed = (page: Page, box: string) => page.locator(box).evaluate((element) => (element as HTMLElement).innerText.trim());

/** Turns the mouse wheel over the box until the link of that text can be clicked where it shows; clicks it. */
async function reachAndClick(page: Page, box: string, text: string): Promise<void> {
  let spot: { x: number; y: number } | null = null;
  await expect.poll(async () => {
    const found = await page.evaluate(([selector, wanted]) => {
      const element = document.querySelector(selector)!;
      const link = [...element.querySelectorAll('.style-link')].find((candidate) => candidate.textContent === wanted);
      const shown = element.getBoundingClientRect();
      const centre = { x: shown.left + element.clientWidth / 2, y: shown.top + element.clientHeight / 2 };
      if (!link) return { centre, down: true, spot: null };
      const at = link.getBoundingClientRect();
      const x = at.left + at.width / 2;
      const y = at.top + at.height / 2;
      const inside = at.top >= shown.top && at.bottom <= shown.top + element.clientHeight;
      const hit = document.elementFromPoint(x, y);
      return { centre, down: at.bottom > shown.top + element.clientHeight, spot: inside && hit && link.contains(hit) ? { x, y } : null };
    }, [box, text] as const);
    if (found.spot) {
      spot = found.spot;
      return true;
    }
    await page.mouse.move(found.centre.x, found.centre.y);
    await page.mouse.wheel(0, found.down ? 120 : -120);
    return false;
  }, { interval: 100, message: `the link "${text}" can be scrolled to and clicked in ${box}` }).toBe(true);
  await page.mouse.click(spot!.x, spot!.y);
}

/** Clicks the box where it shows no text (its right side, halfway down), as a player goes on. */
async function clickBesideText(page: Page, box: string): Promise<void> {
  const spot = await page.evaluate((selector) => {
    const element = document.querySelector(selector)!;
    const shown = element.getBoundingClientRect();
    const x = shown.left + element.clientWidth - 40;
    const y = shown.top + element.clientHeight / 2;
    const hit = document.elementFromPoint(x, y);
    return { x, y, onBox: hit === element };
  }, box);
  expect(spot.onBox, 'the right side of the box is bare box').toBe(true);
  await page.mouse.click(spot.x, spot.y);
}

describe('the story text box of each template', () => {
  it.each([
    { template: 'basic_narrative', chapter: 'assets/chapters/Example Narrative.kvcp', box: '.scene-tex-maintext01', menu: null },
    { template: 'basic_template', chapter: 'assets/chapters/Example Chapter.kvcp', box: '.scene-tex-narrtext1', menu: '.scene-but-play00001' },
  ])('$template: a passage of many times its height is read to its end and each of its links is clicked', async ({ template, chapter, box, menu }) => {
    const game = await buildProjectGame(withLongPassage(await templateFiles(template), chapter), template, { includeSplashScreens: false });
    const server = await serveFolder(game.dir);
    const page = await browser.newPage({ viewport: { width: 1280, height: 720 } });
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    try {
      await page.goto(server.url);
      if (menu) await page.click(menu);
      for (const [visit, link] of ['First', 'Middle', 'Last'].entries()) {
        // Up to the click wait, the newest line stays in view as it is revealed.
        await expect.poll(() => revealed(page, box)).toMatch(/Line 18$/);
        await expect.poll(async () => (await boxState(page, box)).newestInView).toBe(true);
        expect((await boxState(page, box)).scrollTop).toBeGreaterThan(0);
        if (visit === 0) {
          // Scrolled back to the top while more is to come, the box stays where the player put it.
          await page.mouse.move(...await page.locator(box).evaluate((element) => {
            const shown = element.getBoundingClientRect();
            return [shown.left + 100, shown.top + 20] as [number, number];
          }));
          await expect.poll(async () => {
            await page.mouse.wheel(0, -10000);
            return (await boxState(page, box)).scrollTop;
          }, { interval: 200 }).toBe(0);
          await clickBesideText(page, box);
          await expect.poll(() => revealed(page, box)).toMatch(/Last$/);
          const held = await boxState(page, box);
          expect([held.scrollTop, held.newestInView]).toEqual([0, false]);
          expect(held.scrollHeight).toBeGreaterThanOrEqual(3 * held.clientHeight);
        } else {
          await clickBesideText(page, box);
          await expect.poll(() => revealed(page, box)).toMatch(/Last$/);
          await expect.poll(async () => (await boxState(page, box)).newestInView).toBe(true);
        }
        await reachAndClick(page, box, link);
        await expect.poll(() => revealed(page, box)).toBe(`Room ${link.toLowerCase()}. Back`);
        await reachAndClick(page, box, 'Back');
      }
      expect(errors).toEqual([]);
    } finally {
      await page.close();
      await server.close();
      await game.remove();
    }
  });
});
