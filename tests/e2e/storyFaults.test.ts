// A built game (tests/fixtures/revealer-scene) given a story that would hang or break the
// reveal, story variables with awkward names, and listeners that throw during a scene
// switch: the player still reads the node and still reaches the next scene.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { buildFixtureGame, type BuiltGame } from '../support/builtGame';
import { getJson, setJson } from '../support/fixtureProject';

const nested = (depth: number): string => (depth === 0 ? 'core' : `{if (true)\n${nested(depth - 1)}}`);

const START = [
  '{set($paused, "story")}{set($__proto__, "proto")}{set($constructor, 7)}',
  '{$paused} {$__proto__} {$constructor} ',
  '{for ($i in Infinity)\nnever}{for ($j in 1e8)\n/* counted, not shown */}',
  nested(40),
  'Shown',
].join('');

interface Chapter { nodes: { id: string; content: string }[] }

let game: BuiltGame;
let session: GameSession;

beforeAll(async () => {
  game = await buildFixtureGame({
    fixture: 'revealer-scene',
    change: (files) => {
      const chapter = getJson<Chapter>(files, 'assets/story/Meeting.kvcp');
      chapter.nodes[0].content = START;
      setJson(files, 'assets/story/Meeting.kvcp', chapter);
      // The first scene lexes a text as soon as it enters.
      const script = 'assets/scripts/Story Script.kvss';
      const text = new TextDecoder().decode(files.get(script)).replace('onEnter() {', 'onEnter() {\n\twindow.firstTokens = Revealer.Tokenise("a <b>c</b>").length;');
      files.set(script, new TextEncoder().encode(text));
    },
  });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

async function openGame(markupDelayMs = 0): Promise<{ page: Page; warnings: string[]; errors: string[] }> {
  const page = await session.browser.newPage({ viewport: { width: 800, height: 450 } });
  if (markupDelayMs > 0) {
    await page.route('**/revealerMarkup.js', async (route) => {
      await new Promise((resolve) => setTimeout(resolve, markupDelayMs));
      await route.continue();
    });
  }
  const warnings: string[] = [];
  const errors: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'warning') warnings.push(message.text());
    if (message.type() === 'error' && !message.text().startsWith('Failed to load resource')) errors.push(message.text());
  });
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(session.url);
  return { page, warnings, errors };
}

const storyText = (page: Page) => page.evaluate(() => document.querySelector<HTMLElement>('.scene-tex-story0001')?.innerText ?? '');

describe('a story that would hang or break the reveal', () => {
  it('reveals the node with warnings for the endless loop, the capped loop and the deep nesting', async () => {
    const { page, warnings, errors } = await openGame();
    await expect.poll(() => storyText(page)).toBe('story proto 7 Shown');
    expect(warnings.some((text) => text.includes('[Revealer] for: the count must be finite'))).toBe(true);
    expect(warnings.some((text) => text.includes('[Revealer] for: stopped after 10000 iterations.'))).toBe(true);
    expect(warnings.some((text) => text.includes('[Revealer] Logic blocks nested deeper than 32 are dropped.'))).toBe(true);
    expect(errors).toEqual([]);
    // The story's variables are its own: the pause flag of the game stays apart.
    expect(await page.evaluate('[Store._peek("paused"), Store.GetState().paused, Store.Get("__proto__"), Object.getPrototypeOf(Store.GetState()) === Object.prototype]'))
      .toEqual(['story', false, 'proto', true]);
  });
});

describe('the markup module', () => {
  it('is there for the first scene, however late it arrives', async () => {
    const { page, errors } = await openGame(3000);
    await page.waitForFunction(() => 'firstTokens' in window);
    expect(await page.evaluate('window.firstTokens')).toBe(5);
    expect(errors).toEqual([]);
  });
});

describe('a scene switch with throwing listeners', () => {
  it('still shows the next scene and lifts the curtain', async () => {
    const { page } = await openGame();
    await expect.poll(() => storyText(page)).toBe('story proto 7 Shown');
    await page.evaluate(`
      Store.Register("scene", () => { throw new Error("store listener broke"); });
      Logger.Register(() => { throw new Error("logger listener broke"); });
      SceneManager.SwitchScene("ending", 0.2, 0.1);
    `);
    await page.waitForFunction(() => document.querySelector('#scene-container > div')?.className === 'ending-container');
    await page.waitForFunction(() => !document.getElementById('fade-overlay')!.classList.contains('visible'));
    expect(await page.evaluate('SceneManager.GetCurrentScene()')).toBe('ending');
  });
});
