import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { bootTokens, compiledScene, writeGameFolder, type GameFolder } from '../support/runtime';

// The boot fixture: two splash scenes ("logo" advances after 2 s, "credits" moves on by
// itself 0.5 s after it starts), the start scene "menu", and "level2" loaded on demand.
const BOOT = bootTokens({ start: 'menu', splash: ['logo', 'credits'], autoAdvance: { logo: 2 } });
const PROJECT_NAME = 'Boot & "Test" <1>';

type BootEvent = [string, number];

/** A boot scene that records its lifecycle, with an element over the whole stage. */
function bootScene(key: string, text: string, onStart = ''): string {
  return compiledScene(key, {
    text,
    cover: true,
    script: [
      `onEnter() { window.recordBoot("enter ${key}"); },`,
      `onStart() { window.recordBoot("start ${key}");${onStart} },`,
      `onExit() { window.recordBoot("exit ${key}"); },`,
    ].join('\n'),
  });
}

const SCENES: Record<string, string> = {
  'assets/scenes/logo.js': bootScene('logo', 'Studio Logo'),
  // No auto-advance for this splash: it moves on by itself.
  'assets/scenes/credits.js': bootScene('credits', 'Credits', ' invoke(() => SceneManager.ShowNextStartScene(), 500);'),
  'assets/scenes/menu.js': bootScene('menu', 'Main Menu', ' log("menu started");'),
  'assets/scenes/level2.js': bootScene('level2', 'Level Two'),
};

let session: GameSession;
let game: GameFolder;

beforeAll(async () => {
  game = await writeGameFolder({
    fixture: 'boot',
    tokens: {
      ...BOOT,
      PROJECT_NAME,
      DISPLAY_WIDTH: '800',
      DISPLAY_HEIGHT: '600',
      KV3D_PLAYER_SCRIPT_TAG: '<script type="module" src="probe-module.js"></script>',
      SCENE_LIST: `\t<script src="record.js"></script>\n${BOOT.SCENE_LIST}`,
    },
    files: SCENES,
  });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

const consoleLines = new WeakMap<Page, string[]>();
const pageErrors = new WeakMap<Page, string[]>();

async function openGame(): Promise<Page> {
  const page = await session.browser.newPage({ viewport: { width: 1600, height: 900 } });
  const lines: string[] = [];
  const errors: string[] = [];
  consoleLines.set(page, lines);
  pageErrors.set(page, errors);
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => errors.push(error.message));
  // Time stands still from here on (across reloads too) except where a test runs it.
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(session.url);
  await bootBegun(page);
  return page;
}

const events = (page: Page) => page.evaluate(() => (window as unknown as { bootEvents: BootEvent[] }).bootEvents.map(([what]) => what));
/** The visible text of the scene container. */
const shownText = (page: Page) => page.evaluate(() => (document.getElementById('scene-container') as HTMLElement).innerText.trim());
// The curtain's fade is a CSS transition, which runs on the real clock, not the page's paused
// one: its opacity is polled until the fade has settled.
const curtain = (page: Page) => page.evaluate(() => {
  const overlay = document.getElementById('fade-overlay')!;
  return { visible: overlay.classList.contains('visible'), opacity: Number(getComputedStyle(overlay).opacity) };
});
/**
 * Waits, on the real clock, until the boot's first switch has begun to lower the curtain. The
 * switch waits for the Revealer's markup module, a dynamic import that the page's load does not
 * wait for, and until it begins the stopped clock holds no timer of the boot to run.
 */
async function bootBegun(page: Page): Promise<void> {
  await expect.poll(async () => (await curtain(page)).visible).toBe(true);
}
/** The element a click in the middle of the stage would reach. */
const hitAtCentre = (page: Page) => page.evaluate(() => {
  const element = document.elementFromPoint(800, 450);
  return element?.id || element?.className || '';
});

describe('game runtime core in Chromium', () => {
  it('boots the splash scenes and the start scene behind the curtain, in order and on time', async () => {
    const page = await openGame();
    expect(await page.title()).toBe(PROJECT_NAME);
    // The 800 × 600 stage grows to the 1600 × 900 window: scale 1.5, centred.
    expect(await page.evaluate(() => document.getElementById('game')!.getBoundingClientRect().toJSON()))
      .toMatchObject({ x: 200, y: 0, width: 1200, height: 900 });
    // The module script ran before the first switch lowered the curtain.
    expect(await page.evaluate(() => (window as unknown as { moduleSawCurtain: boolean }).moduleSawCurtain)).toBe(false);

    await page.clock.runFor(1000 + 100);
    await expect.poll(() => curtain(page)).toEqual({ visible: true, opacity: 1 });
    expect(await hitAtCentre(page)).toBe('fade-overlay');
    await page.clock.runFor(800);
    expect(await events(page)).toEqual(['module script']);

    await page.clock.runFor(200);
    expect(await events(page)).toEqual(['module script', 'enter logo', 'start logo']);
    expect(await shownText(page)).toBe('Studio Logo');
    await page.clock.runFor(1100);
    await expect.poll(() => curtain(page)).toEqual({ visible: false, opacity: 0 });
    expect(await hitAtCentre(page)).toBe('scene-cov-logo');

    // 2 s of auto-advance, then the credits switch: the curtain covers even the logo's
    // z-index 9999 element while it is down.
    await page.clock.runFor(1900);
    await expect.poll(() => curtain(page)).toMatchObject({ visible: true, opacity: 1 });
    expect(await hitAtCentre(page)).toBe('fade-overlay');
    expect(await shownText(page)).toBe('Studio Logo');
    await page.clock.runFor(1000);
    expect((await events(page)).slice(3)).toEqual(['exit logo', 'enter credits', 'start credits']);

    // Credits moves on 0.5 s after it starts; the start scene shows 2 s later.
    await page.clock.runFor(2300);
    expect(await shownText(page)).toBe('Credits');
    await page.clock.runFor(300);
    expect((await events(page)).slice(6)).toEqual(['exit credits', 'enter menu', 'start menu']);
    expect(await shownText(page)).toBe('Main Menu');

    // The log line names the compiled scene file and the line of the call.
    const menuSource = SCENES['assets/scenes/menu.js'].split('\n');
    const logLine = menuSource.findIndex((line) => line.includes('log("menu started")')) + 1;
    expect(consoleLines.get(page)).toContain(`[menu.js:${logLine}] menu started`);

    const times = await page.evaluate(() => Object.fromEntries((window as unknown as { bootEvents: BootEvent[] }).bootEvents));
    const since = (what: string, from: string) => times[what] - times[from];
    expect(since('start logo', 'module script')).toBeGreaterThanOrEqual(2000);
    expect(since('start logo', 'module script')).toBeLessThan(2100);
    expect(since('start credits', 'start logo')).toBeGreaterThanOrEqual(4000);
    expect(since('start credits', 'start logo')).toBeLessThan(4100);
    expect(since('start menu', 'start credits')).toBeGreaterThanOrEqual(2500);
    expect(since('start menu', 'start credits')).toBeLessThan(2600);
    expect(pageErrors.get(page)).toEqual([]);
    await page.close();
  });

  it('loads a scene on demand, shows the missing-scene text, and saves then loads a slot across a reload', async () => {
    const page = await openGame();
    await page.clock.runFor(9000);
    expect(await shownText(page)).toBe('Main Menu');
    const loadedScenes = () => page.evaluate(() =>
      [...document.querySelectorAll('script[src^="assets/scenes/"]')].map((s) => s.getAttribute('src')).sort());
    expect(await loadedScenes()).toEqual(['assets/scenes/credits.js', 'assets/scenes/logo.js', 'assets/scenes/menu.js']);

    await page.evaluate(() => SceneManager.SwitchScene('level2', 0));
    expect(await shownText(page)).toBe('Level Two');
    expect(await page.evaluate(() => document.head.querySelectorAll('script[src="assets/scenes/level2.js"]').length)).toBe(1);

    await page.evaluate(() => {
      Store.Set('coins', 5);
      SaveManager.Save(2);
    });

    await page.evaluate(() => SceneManager.SwitchScene('nowhere', 0));
    expect(await shownText(page)).toBe('Scene missing nowhere');

    await page.reload();
    await bootBegun(page);
    await page.clock.runFor(9000);
    expect(await shownText(page)).toBe('Main Menu');
    expect(await page.evaluate(() => SaveManager.GetSlotInfo(2)?.scene)).toBe('level2');
    expect(await page.evaluate(() => SaveManager.Load(2))).toBe(true);
    await page.clock.runFor(2100);
    // The saved scene was not among the eager ones: it came in on demand.
    await page.waitForFunction(() => document.getElementById('scene-container')?.innerText.includes('Level Two'), undefined, { polling: 50 });
    expect(await page.evaluate(() => Store.Get('coins'))).toBe(5);
    expect(pageErrors.get(page)).toEqual([]);
    await page.close();
  });
});

declare const SceneManager: { SwitchScene(name: string, fade?: number): Promise<void> };
declare const Store: { Set(key: string, value: unknown): void; Get(key: string): unknown };
declare const SaveManager: { Save(slot: number): void; Load(slot: number): boolean; GetSlotInfo(slot: number): { scene: string } | null };
