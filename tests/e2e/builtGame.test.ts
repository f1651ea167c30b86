// The production build of tests/fixtures/build-project, unpacked, served and played:
// the splash scenes, then the start scene, then a scene loaded only when asked for.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { buildFixtureGame, type BuiltGame } from '../support/builtGame';

declare const SceneManager: { SwitchScene(name: string, fadeDuration?: number, fadeHold?: number): Promise<void> };

let game: BuiltGame;
let session: GameSession;

beforeAll(async () => {
  // Production mode: minified scripts, the korvel splash and "Act 1.2" (1 s each) before "Main Menu".
  game = await buildFixtureGame({ fixture: 'build-project', options: { includeSplashScreens: true } });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

interface Played {
  page: Page;
  consoleLines: string[];
  errors: string[];
}

/** Opens the game with time standing still; tests move it on with page.clock. */
async function openGame(): Promise<Played> {
  const page = await session.browser.newPage({ viewport: { width: 640, height: 360 } });
  const played: Played = { page, consoleLines: [], errors: [] };
  page.on('console', (message) => played.consoleLines.push(message.text()));
  page.on('pageerror', (error) => played.errors.push(error.message));
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(session.url);
  return played;
}

interface Shown {
  scene: string;
  curtain: number;
}

const shown = (page: Page) => page.evaluate((): Shown => {
  const root = document.querySelector('#scene-container > div');
  return {
    scene: root?.className.replace(/-container$/, '') ?? '',
    curtain: Number(getComputedStyle(document.getElementById('fade-overlay')!).opacity),
  };
});

/**
 * Runs the page's clock in small steps until `scene` shows (with the curtain up unless
 * told otherwise); returns every scene seen on the way, in order.
 */
async function playUntil(page: Page, scene: string, { curtainUp = true, limitMs = 20000 } = {}): Promise<string[]> {
  const seen: string[] = [];
  for (let elapsed = 0; elapsed <= limitMs; elapsed += 100) {
    const now = await shown(page);
    if (now.scene && seen.at(-1) !== now.scene) seen.push(now.scene);
    if (now.scene === scene && (!curtainUp || now.curtain === 0)) return seen;
    await page.clock.runFor(100);
  }
  throw new Error(`builtGame: "${scene}" did not show within ${limitMs} ms; seen: ${seen.join(', ')}`);
}

describe('a built game served and opened', () => {
  it('shows the start scene after the splash scenes', async () => {
    const { page, consoleLines, errors } = await openGame();
    expect(await page.title()).toBe('Fixture <Game> & "Co" $1');
    // A splash moves on 1 s after it mounts, just as its curtain is fully up.
    expect(await playUntil(page, 'korvel_splash', { curtainUp: false })).toEqual(['korvel_splash']);
    // The splash pack's picture is where its scene looks for it.
    await page.waitForFunction(() => (document.querySelector('.scene-img-korvel-logo') as HTMLImageElement | null)?.naturalWidth);
    expect(await playUntil(page, 'main_menu')).toEqual(['korvel_splash', 'act_1.2', 'main_menu']);
    const menu = await page.evaluate(() => {
      const hero = document.querySelector('.scene-img-hero00001') as HTMLImageElement;
      return {
        title: document.querySelector('.scene-tex-title0001')?.textContent,
        hero: [hero.getAttribute('src'), hero.complete && hero.naturalWidth > 0],
        // From the minified style.css and the minified scene script's style element.
        stage: [getComputedStyle(document.getElementById('game')!).width, getComputedStyle(document.getElementById('game')!).backgroundColor],
        sceneBackground: getComputedStyle(document.querySelector('.main_menu-container')!).backgroundColor,
        titleSize: getComputedStyle(document.querySelector('.scene-tex-title0001')!).fontSize,
      };
    });
    expect(menu).toEqual({
      title: 'Main Menu', hero: ['assets/images/hero.png', true],
      stage: ['640px', 'rgb(17, 17, 17)'], sceneBackground: 'rgb(32, 48, 64)', titleSize: '40px',
    });
    // The scene's shared script file was compiled into it.
    expect(consoleLines.some((line) => line.endsWith('menu entered'))).toBe(true);
    expect(errors).toEqual([]);
  });

  it('loads a scene that is not in the page on demand', async () => {
    const { page, errors } = await openGame();
    await playUntil(page, 'main_menu');
    const scriptTag = () => page.evaluate(() => document.querySelectorAll('script[src="assets/scenes/later.js"]').length);
    expect(await scriptTag()).toBe(0);
    await page.evaluate(() => { void SceneManager.SwitchScene('later'); });
    expect(await playUntil(page, 'later')).toEqual(['main_menu', 'later']);
    expect(await scriptTag()).toBe(1);
    expect(await page.evaluate(() => document.querySelector('.scene-tex-lazy00001')?.textContent)).toBe('Loaded on demand');
    expect(errors).toEqual([]);
  });

  it('switches to the scene a menu button names', async () => {
    const { page, errors } = await openGame();
    await playUntil(page, 'main_menu');
    await page.click('.scene-but-play00001');
    // "Act 1.2" is also a splash with 1 s of auto-advance, which it keeps outside the boot
    // too, so it may move on as soon as its curtain is up.
    expect(await playUntil(page, 'act_1.2', { curtainUp: false })).toEqual(['main_menu', 'act_1.2']);
    expect(await page.evaluate(() => document.querySelector('.scene-tex-act000001')?.textContent)).toBe('Act one, scene two');
    expect(errors).toEqual([]);
  });
});
