import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { bootTokens, writeGameFolder, type GameFolder } from '../support/runtime';

// An 800 × 600 stage in a 400 × 300 window: resizeGame scales it to 0.5, so every
// screen pixel of pointer movement is two stage pixels.
const VIEWPORT = { width: 400, height: 300 };
const BOARD = readFileSync(new URL('../fixtures/runtime-input/board.js', import.meta.url), 'utf8');

/** A mono 16-bit PCM WAV file holding a sine tone. */
function sineWav(seconds: number, frequency: number, rate = 22050): Uint8Array {
  const samples = Math.round(seconds * rate);
  const bytes = new Uint8Array(44 + samples * 2);
  const view = new DataView(bytes.buffer);
  const text = (offset: number, value: string) => { for (let i = 0; i < value.length; i++) bytes[offset + i] = value.charCodeAt(i); };
  text(0, 'RIFF'); view.setUint32(4, 36 + samples * 2, true); text(8, 'WAVE');
  text(12, 'fmt '); view.setUint32(16, 16, true); view.setUint16(20, 1, true); view.setUint16(22, 1, true);
  view.setUint32(24, rate, true); view.setUint32(28, rate * 2, true); view.setUint16(32, 2, true); view.setUint16(34, 16, true);
  text(36, 'data'); view.setUint32(40, samples * 2, true);
  for (let i = 0; i < samples; i++) view.setInt16(44 + i * 2, Math.round(Math.sin((2 * Math.PI * frequency * i) / rate) * 8000), true);
  return bytes;
}

const audioEntry = (key: string, type: string) => ({ name: key + '.wav', key, path: 'assets/audio/' + key + '.wav', kind: 'audio', type });

let session: GameSession;
let game: GameFolder;

beforeAll(async () => {
  game = await writeGameFolder({
    tokens: {
      ...bootTokens({ start: 'board' }),
      DISPLAY_WIDTH: '800',
      DISPLAY_HEIGHT: '600',
      ASSET_MANIFEST: JSON.stringify([audioEntry('theme', 'music'), audioEntry('click', 'sfx'), audioEntry('broken', 'sfx')]),
    },
    files: {
      'assets/scenes/board.js': BOARD,
      'assets/audio/theme.wav': sineWav(2, 440),
      'assets/audio/click.wav': sineWav(0.1, 880),
      'assets/audio/broken.wav': 'this is not audio',
    },
  });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

async function openBoard(): Promise<Page> {
  const page = await session.browser.newPage({ viewport: VIEWPORT });
  page.on('pageerror', (error) => { throw error; });
  // Every media element that is asked to play, so the test can see music running.
  await page.addInitScript(() => {
    const played: HTMLMediaElement[] = [];
    (window as unknown as { played: HTMLMediaElement[] }).played = played;
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
      played.push(this);
      return play.call(this);
    };
  });
  await page.goto(session.url);
  await page.waitForSelector('#apple');
  // The curtain swallows pointer events while the first scene fades in.
  await page.waitForFunction(() => !document.getElementById('fade-overlay')!.classList.contains('visible'));
  return page;
}

/** The screen centre of an element of the board. */
async function centre(page: Page, id: string): Promise<{ x: number; y: number }> {
  return page.evaluate((elementId) => {
    const rect = document.getElementById(elementId)!.getBoundingClientRect();
    return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
  }, id);
}

const stagePosition = (page: Page, id: string) => page.evaluate((elementId) => {
  const el = document.getElementById(elementId)!;
  return [el.style.left, el.style.top];
}, id);

const drops = (page: Page) => page.evaluate(() => (window as unknown as { drops: string[][] }).drops);
const hovered = (page: Page) => page.evaluate(() => document.getElementById('basket')!.classList.contains('kv-dragdrop-hover'));

describe('drag and drop in Chromium', () => {
  it('follows the pointer at stage scale 0.5 and drops by accept group', async () => {
    const page = await openBoard();
    expect(await page.evaluate(() => getComputedStyle(document.getElementById('game')!).transform)).toBe('matrix(0.5, 0, 0, 0.5, 0, 0)');

    // 100 screen pixels to the right and 25 down are 200 and 50 stage pixels.
    const apple = await centre(page, 'apple');
    await page.mouse.move(apple.x, apple.y);
    await page.mouse.down();
    await page.mouse.move(apple.x + 100, apple.y + 25, { steps: 4 });
    expect(await stagePosition(page, 'apple')).toEqual(['250px', '100px']);
    expect(await page.evaluate(() => document.getElementById('apple')!.style.zIndex)).toBe('9999');

    // Over the basket the zone lights up; let go and the apple stays where it was dropped.
    const basket = await centre(page, 'basket');
    await page.mouse.move(basket.x, basket.y, { steps: 4 });
    expect(await hovered(page)).toBe(true);
    const overBasket = await stagePosition(page, 'apple');
    await page.mouse.up();
    expect(await drops(page)).toEqual([['fruit', 'apple', 'basket']]);
    expect(await stagePosition(page, 'apple')).toEqual(overBasket);
    expect(await hovered(page)).toBe(false);
    expect(await page.evaluate(() => document.getElementById('apple')!.style.zIndex)).toBe('');

    // The basket refuses toys: no highlight, no drop, and the ball goes back.
    const ball = await centre(page, 'ball');
    await page.mouse.move(ball.x, ball.y);
    await page.mouse.down();
    await page.mouse.move(basket.x, basket.y + 20, { steps: 4 });
    expect(await hovered(page)).toBe(false);
    await page.mouse.up();
    expect(await drops(page)).toHaveLength(1);
    expect(await stagePosition(page, 'ball')).toEqual(['50px', '300px']);
    await page.close();
  });
});

describe('audio in Chromium', () => {
  it('resumes on the first gesture and plays the WAV files', async () => {
    const page = await openBoard();
    // Headless Chromium lets audio start without a gesture; suspend the context as a
    // browser with the gesture rule starts it, so the boot's unlock has work to do.
    await page.evaluate(() => AudioManager.ctx.suspend());
    expect(await page.evaluate(() => AudioManager.ctx.state)).toBe('suspended');
    await page.mouse.click(380, 280);
    await page.waitForFunction(() => AudioManager.ctx.state === 'running');

    await page.evaluate(() => AudioManager.PlaySFX('click'));
    await page.evaluate(() => AudioManager.PlayMusic('theme', 0.2));
    await page.waitForFunction(() => (window as unknown as { played: HTMLMediaElement[] }).played.some((media) => !media.paused && media.currentTime > 0));
    const events = await page.evaluate(() => (window as unknown as { audioEvents: string[][] }).audioEvents);
    expect(events).toEqual([['SFXPlayed', 'click'], ['MusicChanged', 'theme']]);

    // Data that is not audio is refused by the decoder; a request that fails outright says so.
    await expect(page.evaluate(() => AudioManager.PlaySFX('broken'))).rejects.toThrow();
    const failed = await page.evaluate(() => {
      AudioManager.RegisterSFX('far', 'http://127.0.0.1:9/far.wav');
      return AudioManager.PlaySFX('far').then(() => 'played', (error: Error) => error.message);
    });
    expect(failed).toBe('Failed to load audio: http://127.0.0.1:9/far.wav');
    await page.close();
  });
});

declare const AudioManager: {
  ctx: AudioContext;
  PlaySFX(name: string): Promise<void>;
  PlayMusic(name: string, fade?: number): void;
  RegisterSFX(name: string, url: string): void;
};
