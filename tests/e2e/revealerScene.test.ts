// A story chapter revealed inside a real compiled scene of a built game
// (tests/fixtures/revealer-scene): the scene's script points the Revealer at its text
// node, starts the chapter by its asset key, shows the speaker and the option buttons.
// Time stands still in the page and moves on in steps of one character delay.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { buildFixtureGame, type BuiltGame } from '../support/builtGame';

// The scene script's speed, in milliseconds per character.
const STEP_MS = 20;
const FIRST_SECTION = 'Hello Zoë, welcome.';

let game: BuiltGame;
let session: GameSession;

beforeAll(async () => {
  game = await buildFixtureGame({ fixture: 'revealer-scene' });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

interface Snapshot {
  time: number;
  scene: string;
  curtain: number;
  speaker: string;
  /** What a reader sees: the hidden rest of a growing word left out. */
  visible: string;
  buttons: string[];
}

const snapshot = (page: Page) => page.evaluate((): Snapshot => {
  const root = document.querySelector('#scene-container > div');
  const story = document.querySelector<HTMLElement>('.scene-tex-story0001');
  return {
    time: Date.now(),
    scene: root?.className.replace(/-container$/, '') ?? '',
    curtain: Number(getComputedStyle(document.getElementById('fade-overlay')!).opacity),
    speaker: document.querySelector('.scene-tex-speaker01')?.textContent ?? '',
    visible: story?.innerText ?? '',
    buttons: [...document.querySelectorAll('.scene-con-choice001 button')].map((b) => b.textContent ?? ''),
  };
});

interface Played {
  page: Page;
  problems: string[];
  /** Every snapshot taken while the clock was moved on, in order. */
  seen: Snapshot[];
}

async function openGame(): Promise<Played> {
  const page = await session.browser.newPage({ viewport: { width: 800, height: 450 } });
  const played: Played = { page, problems: [], seen: [] };
  // Failed loads are checked by their responses below: the console's line for them has no
  // URL and also covers the favicon Chromium asks for, which the game does not have.
  page.on('console', (message) => {
    if (message.type() !== 'error' && message.type() !== 'warning') return;
    if (message.text().startsWith('Failed to load resource')) return;
    played.problems.push(message.text());
  });
  page.on('pageerror', (error) => played.problems.push(error.message));
  page.on('response', (response) => {
    if (response.status() >= 400) played.problems.push(`${response.status()} ${new URL(response.url()).pathname}`);
  });
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  await page.goto(session.url);
  return played;
}

/** Moves the page's clock on one character delay at a time until `done` holds. */
async function playUntil(played: Played, done: (now: Snapshot) => boolean, what: string, limitMs = 10000): Promise<Snapshot> {
  for (let elapsed = 0; elapsed <= limitMs; elapsed += STEP_MS) {
    const now = await snapshot(played.page);
    played.seen.push(now);
    if (done(now)) return now;
    await played.page.clock.runFor(STEP_MS);
  }
  const last = played.seen.at(-1);
  throw new Error(`revealerScene: ${what} did not happen within ${limitMs} ms; last seen: ${JSON.stringify(last)}`);
}

/** Opens the game and plays it until the first section stands revealed with the curtain up. */
async function playFirstSection(): Promise<Played> {
  const played = await openGame();
  await playUntil(played, (now) => now.visible === FIRST_SECTION && now.curtain === 0, 'the first section');
  // Nothing more comes before a click.
  await played.page.clock.runFor(2000);
  expect(await snapshot(played.page)).toMatchObject({ visible: FIRST_SECTION, buttons: [] });
  return played;
}

const revealEvents = (page: Page) => page.evaluate(() => (window as unknown as { revealEvents: string[] }).revealEvents);

describe('a chapter revealed in a compiled scene', () => {
  it('reveals character by character, waits for a click and offers the options', async () => {
    const played = await playFirstSection();
    const { page, seen } = played;

    const withText = seen.filter((s) => s.visible !== '');
    // The character action held the text back until the scene had shown the speaker,
    // with the name and variant from the built character registry.
    expect(withText.every((s) => s.speaker === 'Elara (serious)')).toBe(true);
    expect(withText[0].visible.length).toBeLessThan(3);
    // The text only grows, as prefixes of the section; a Store variable was printed as itself.
    for (let i = 1; i < withText.length; i++) {
      expect(FIRST_SECTION.startsWith(withText[i].visible)).toBe(true);
      expect(withText[i].visible.length).toBeGreaterThanOrEqual(withText[i - 1].visible.length);
    }
    expect(new Set(withText.map((s) => s.visible)).size).toBeGreaterThan(10);
    // [Pause(0.5)] holds the text after "Hello Zoë," for half a second (the space after
    // it shows only once the next word has begun, a line end of pre-line text drops it).
    const heldFrom = withText.findIndex((s) => s.visible === 'Hello Zoë,');
    const heldTo = withText.findIndex((s, i) => i > heldFrom && s.visible !== 'Hello Zoë,');
    expect([heldFrom, heldTo].every((i) => i > 0)).toBe(true);
    const heldMs = withText[heldTo].time - withText[heldFrom].time;
    expect(heldMs).toBeGreaterThanOrEqual(500);
    expect(heldMs).toBeLessThanOrEqual(500 + STEP_MS);

    // A click on the stage ends the wait; the rest of the node follows with its options.
    await page.click('.scene-con-stage0001', { position: { x: 700, y: 20 } });
    const shown = await playUntil(played, (now) => now.buttons.length > 0, 'the options');
    expect(shown.visible).toBe(`${FIRST_SECTION} Choose wisely.`);
    expect(shown.buttons).toEqual(['Fight, then run', 'flee']);
    // The project's link style reached the link the markup opened.
    expect(await page.evaluate(() => {
      const link = document.querySelector('.scene-tex-story0001 .style-link');
      return [link?.getAttribute('data-args'), link && getComputedStyle(link).color];
    })).toEqual(['fight', 'rgb(0, 192, 192)']);
    expect(await revealEvents(page)).toEqual([
      'NodeStart', 'SectionStart', 'SectionEnd', 'WaitingForClick', 'SectionStart', 'SectionEnd', 'NodeEnd', 'OptionsReady',
    ]);

    // Following an option reveals its node, whose logic wrote the game's Store first.
    await page.getByRole('button', { name: 'Fight, then run' }).click();
    const fought = await playUntil(played, (now) => now.visible === 'You fight, Zoë.', 'the option\'s node');
    expect(fought.buttons).toEqual([]);
    expect(await page.evaluate('Store.Get("fought")')).toBe(true);
    expect(played.problems).toEqual([]);
  });

  it('reveals the node a link in the text names when it is clicked', async () => {
    const played = await playFirstSection();
    await played.page.click('.scene-con-stage0001', { position: { x: 700, y: 20 } });
    await playUntil(played, (now) => now.buttons.length > 0, 'the options');
    await played.page.locator('.style-link', { hasText: 'wisely' }).click();
    expect(await playUntil(played, (now) => now.visible === 'You fight, Zoë.', 'the linked node')).toMatchObject({ buttons: [] });
    expect(played.problems).toEqual([]);
  });

  it('follows an option whose node switches the scene', async () => {
    const played = await playFirstSection();
    const { page } = played;
    await page.click('.scene-con-stage0001', { position: { x: 700, y: 20 } });
    await playUntil(played, (now) => now.buttons.length > 0, 'the options');

    await page.getByRole('button', { name: 'flee' }).click();
    await playUntil(played, (now) => now.scene === 'ending', 'the switch to the ending');
    expect(played.seen.some((s) => s.scene === 'story' && s.visible === 'You flee.')).toBe(true);
    expect(await page.evaluate(() => document.querySelector('.scene-tex-end000001')?.textContent)).toBe('The end');
    expect(played.problems).toEqual([]);
  });
});
