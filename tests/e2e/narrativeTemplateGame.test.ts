// The game of the Basic Narrative template, with a speaking character written into its
// chapter, built and played to its end with the mouse: the template's scene shows who
// speaks and the reveal goes on; a scene that registers no character handler does not
// stall the story either, and says so once in the console.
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

async function templateWithMira(): Promise<ProjectFiles> {
  const zip = await JSZip.loadAsync(readFileSync('project templates/basic_narrative.zip'));
  const files: ProjectFiles = new Map();
  for (const entry of Object.values(zip.files)) if (!entry.dir) files.set(entry.name, await entry.async('uint8array'));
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
