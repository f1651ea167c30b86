import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Window } from 'happy-dom';
import { bootTokens, compiledScene, loadRuntime, type RuntimeWindow } from '../tests/support/runtime';

const BOOT_SCRIPTS = ['managers/application.js', 'store.js', 'managers/sceneManager.js', 'managers/saveManager.js', 'sceneBase.js'];

/** Stands in for the audio manager, recording what the boot asks of it. */
const AUDIO_STUB = `
const AudioManager = {
	calls: [],
	ctx: {
		state: "suspended",
		resume() { AudioManager.calls.push("resume"); this.state = "running"; return Promise.resolve(); },
		suspend() { AudioManager.calls.push("suspend"); this.state = "suspended"; return Promise.resolve(); },
	},
	LoadSettings() { this.calls.push("LoadSettings"); },
};`;

let page: RuntimeWindow | undefined;

function boot(options: { audio?: boolean; holdLoading?: boolean; tokens?: Record<string, string> } = {}) {
  const extraScripts: Record<string, string> = {};
  if (options.audio !== false) extraScripts['managers/audioManager.js'] = AUDIO_STUB;
  extraScripts['assets/scenes/menu.js'] = compiledScene('menu');
  page = loadRuntime({
    scripts: BOOT_SCRIPTS,
    extraScripts,
    boot: true,
    holdLoading: options.holdLoading,
    tokens: { ...bootTokens({ start: 'menu' }), DISPLAY_WIDTH: '1024', DISPLAY_HEIGHT: '768', ...options.tokens },
  });
  return page;
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(async () => {
  await page?.close();
  page = undefined;
  vi.useRealTimers();
});

const shown = (runtime: RuntimeWindow) => runtime.window.document.querySelector('#scene-container p')?.textContent ?? null;

describe('main.js', () => {
  it('defines the utilities, with the versions exactly as given', async () => {
    const runtime = boot({ tokens: { APP_VERSION: '1.2 "beta" $& \\ </script>', KORVEL_VERSION: "0.8.7 $1 'x'" } });
    expect(runtime.run('appVersion')).toBe('1.2 "beta" $& \\ </script>');
    expect(runtime.run('korvelVersion')).toBe("0.8.7 $1 'x'");
    const order: string[] = [];
    runtime.run<(fn: () => void, ms: number) => unknown>('invoke')(() => order.push('invoke'), 50);
    runtime.run<(fn: () => void) => unknown>('nextFrame')(() => order.push('frame'));
    void runtime.run<(ms: number) => Promise<void>>('delay')(100).then(() => order.push('delay'));
    await vi.advanceTimersByTimeAsync(20);
    expect(order).toEqual(['frame']);
    await vi.advanceTimersByTimeAsync(100);
    expect(order).toEqual(['frame', 'invoke', 'delay']);
  });

  it.each([
    [2048, 1000, 1000 / 768, (2048 - 1024 * (1000 / 768)) / 2, 0],
    [512, 768, 0.5, 0, (768 - 384) / 2],
  ])('fits a 1024 × 768 stage into a %d × %d window', (width, height, scale, left, top) => {
    const runtime = boot();
    runtime.window.happyDOM.setViewport({ width, height });
    runtime.window.dispatchEvent(new runtime.window.Event('resize'));
    const game = runtime.window.document.getElementById('game') as unknown as HTMLElement;
    expect(game.style.transform).toBe(`scale(${scale})`);
    expect(parseFloat(game.style.left)).toBeCloseTo(left, 6);
    expect(parseFloat(game.style.top)).toBeCloseTo(top, 6);
  });

  it('registers the eager scenes, loads the audio levels and waits for the parsed page before the first switch', async () => {
    const runtime = boot({ holdLoading: true });
    expect(runtime.console.some((entry) => entry.args.includes('Scene registered:') && entry.args.includes('menu'))).toBe(true);
    expect(runtime.run('AudioManager.calls')).toEqual(['LoadSettings']);
    await vi.advanceTimersByTimeAsync(3000);
    expect(shown(runtime)).toBeNull();
    expect(runtime.window.document.getElementById('fade-overlay')!.classList.contains('visible')).toBe(false);
    runtime.done();
    await vi.advanceTimersByTimeAsync(1950);
    expect(shown(runtime)).toBeNull();
    await vi.advanceTimersByTimeAsync(100);
    expect(shown(runtime)).toBe('menu');
  });

  it('resumes audio on the first press only, and follows the page visibility', () => {
    const runtime = boot();
    const document = runtime.window.document;
    const press = () => document.dispatchEvent(new runtime.window.Event('pointerdown'));
    press();
    runtime.run('AudioManager.ctx.state = "suspended"');
    press();
    expect(runtime.run('AudioManager.calls')).toEqual(['LoadSettings', 'resume']);
    setHidden(runtime.window, true);
    setHidden(runtime.window, false);
    expect(runtime.run('AudioManager.calls')).toEqual(['LoadSettings', 'resume', 'suspend', 'resume']);
  });

  it('boots without an audio manager, saying so', async () => {
    const runtime = boot({ audio: false });
    expect(runtime.console.some((entry) => entry.level === 'warn' && String(entry.args[0]).startsWith('main:'))).toBe(true);
    await vi.advanceTimersByTimeAsync(2100);
    expect(shown(runtime)).toBe('menu');
    runtime.window.document.dispatchEvent(new runtime.window.Event('pointerdown'));
  });
});

function setHidden(window: Window, hidden: boolean): void {
  Object.defineProperty(window.document, 'hidden', { configurable: true, get: () => hidden });
  window.document.dispatchEvent(new window.Event('visibilitychange'));
}
