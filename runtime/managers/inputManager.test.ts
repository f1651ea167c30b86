import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadRuntime, type RuntimeWindow } from '../../tests/support/runtime';

interface InputEvent { name: string; code?: string; key?: string; repeat?: boolean; gamepadIndex?: number; button?: number; value?: number; id?: string }
type Handler = (event: InputEvent) => unknown;

interface InputManagerApi {
  GamepadButton: Record<string, number>;
  Register(eventName: string, handler: Handler): void;
  Register(eventName: string, filter: string | number, handler: Handler): void;
  Unregister(eventName: string, handler: Handler): void;
  Unregister(eventName: string, filter: string | number, handler: Handler): void;
  UnregisterAll(eventName: string, filter?: unknown): void;
  IsKeyDown(code: string): boolean;
  IsGamepadButtonDown(gamepadIndex: number, button: number): boolean;
}

interface FakePad { index: number; id: string; buttons: { pressed: boolean; value: number }[] }

const FRAME_MS = 16;
let pages: RuntimeWindow[] = [];

function open({ gamepadsThrow = false } = {}) {
  const pads: (FakePad | null)[] = [];
  const runtime = loadRuntime({
    scripts: ['store.js', 'managers/inputManager.js'],
    beforeScripts(window) {
      Object.defineProperty(window.navigator, 'getGamepads', {
        configurable: true,
        value: () => {
          if (gamepadsThrow) throw new Error('SecurityError');
          return pads.slice();
        },
      });
    },
  });
  pages.push(runtime);
  const { window } = runtime;
  const input = runtime.run<InputManagerApi>('InputManager');
  const seen: string[] = [];
  /** A handler that records "<label> <event name> <code or button>". */
  const recorder = (label: string): Handler => (event) => { seen.push([label, event.name, event.code ?? event.button].join(' ')); };
  const key = (type: 'keydown' | 'keyup', code: string, repeat = false) =>
    window.dispatchEvent(new window.KeyboardEvent(type, { code, key: code.replace(/^Key/, '').toLowerCase(), repeat }));
  const padEvent = (type: 'gamepadconnected' | 'gamepaddisconnected', pad: FakePad) =>
    window.dispatchEvent(Object.assign(new window.Event(type), { gamepad: pad }));
  const pad = (index: number, buttonCount = 17): FakePad => {
    const made = { index, id: 'Pad ' + index, buttons: Array.from({ length: buttonCount }, () => ({ pressed: false, value: 0 })) };
    pads[index] = made;
    return made;
  };
  const press = (p: FakePad, button: number, value = 1) => { p.buttons[button] = { pressed: value > 0, value }; };
  return { runtime, input, seen, recorder, key, padEvent, pad, pads, press, frame: () => vi.advanceTimersByTimeAsync(FRAME_MS) };
}

beforeEach(() => { vi.useFakeTimers(); });
afterEach(async () => {
  await Promise.all(pages.map((page) => page.close()));
  pages = [];
  vi.useRealTimers();
});

describe('keyboard', () => {
  it('calls the plain handlers first, then those of the key', async () => {
    const { input, seen, recorder, key } = open();
    input.Register('KeyDown', 'Space', recorder('f'));
    input.Register('KeyDown', recorder('g'));
    input.Register('KeyUp', 'Space', recorder('up'));
    for (const [type, code] of [['keydown', 'Space'], ['keydown', 'Enter'], ['keyup', 'Space']] as const) {
      key(type, code);
      await vi.advanceTimersByTimeAsync(0);
    }
    expect(seen).toEqual(['g KeyDown Space', 'f KeyDown Space', 'g KeyDown Enter', 'up KeyUp Space']);
  });

  it('passes code, key, repeat and the browser event', async () => {
    const { input, key, runtime } = open();
    const events: InputEvent[] = [];
    input.Register('KeyDown', (event) => { events.push(event); });
    key('keydown', 'KeyA');
    await vi.advanceTimersByTimeAsync(0);
    expect(events[0]).toMatchObject({ name: 'KeyDown', code: 'KeyA', key: 'a', repeat: false });
    expect((events[0] as { originalEvent?: unknown }).originalEvent).toBeInstanceOf(runtime.window.KeyboardEvent);
  });

  it('holds a key through its repeats until keyup', async () => {
    const { input, key } = open();
    const repeats: boolean[] = [];
    input.Register('KeyDown', 'ArrowLeft', (event) => { repeats.push(Boolean(event.repeat)); });
    key('keydown', 'ArrowLeft');
    key('keydown', 'ArrowLeft', true);
    key('keydown', 'ArrowLeft', true);
    expect(input.IsKeyDown('ArrowLeft')).toBe(true);
    key('keyup', 'ArrowLeft');
    expect(input.IsKeyDown('ArrowLeft')).toBe(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(repeats).toEqual([false, true, true]);
    // A repeat alone (the press happened before the page had focus) does not hold the key.
    key('keydown', 'KeyQ', true);
    expect(input.IsKeyDown('KeyQ')).toBe(false);
  });

  it('unregisters one handler, or every handler of one key', async () => {
    const { input, seen, recorder, key } = open();
    const plain = recorder('plain');
    input.Register('KeyDown', plain);
    input.Register('KeyDown', plain);
    input.Register('KeyDown', recorder('other'));
    input.Register('KeyDown', 'Space', recorder('space'));
    input.Register('KeyDown', 'Enter', recorder('enter'));
    input.Unregister('KeyDown', plain);
    key('keydown', 'Space');
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.splice(0)).toEqual(['other KeyDown Space', 'space KeyDown Space']);

    input.UnregisterAll('KeyDown');
    key('keydown', 'Space');
    key('keydown', 'Enter');
    await vi.advanceTimersByTimeAsync(0);
    expect(seen.splice(0)).toEqual(['space KeyDown Space', 'enter KeyDown Enter']);

    input.UnregisterAll('KeyDown', 'Space');
    key('keydown', 'Space');
    key('keydown', 'Enter');
    await vi.advanceTimersByTimeAsync(0);
    expect(seen).toEqual(['enter KeyDown Enter']);
  });

  it('awaits each handler in turn, and a failing one does not stop the others', async () => {
    const { input, key, runtime } = open();
    const order: string[] = [];
    input.Register('KeyDown', async () => {
      order.push('slow start');
      await new Promise((resolve) => setTimeout(resolve, 50));
      order.push('slow end');
    });
    input.Register('KeyDown', () => { throw new Error('broken handler'); });
    input.Register('KeyDown', undefined as unknown as Handler);
    input.Register('KeyDown', 'Space', async () => { await Promise.reject(new Error('broken filter')); });
    input.Register('KeyDown', 'Space', () => { order.push('space'); });
    key('keydown', 'Space');
    await vi.advanceTimersByTimeAsync(0);
    expect(order).toEqual(['slow start']);
    await vi.advanceTimersByTimeAsync(50);
    expect(order).toEqual(['slow start', 'slow end', 'space']);
    const errors = runtime.console.filter((entry) => entry.level === 'error').map((entry) => String(entry.args[1]));
    expect(errors).toEqual(['InputManager: a handler of "KeyDown" failed:', 'InputManager: a handler of "KeyDown:Space" failed:']);
  });
});

describe('gamepads', () => {
  it('reports each press of a button once, for every pad, with the filter by button', async () => {
    const { input, seen, recorder, pad, press, padEvent, frame } = open();
    const values: number[] = [];
    input.Register('GamepadButtonDown', input.GamepadButton.A, recorder('a'));
    input.Register('GamepadButtonDown', (event) => { values.push(event.value ?? -1); });
    input.Register('GamepadButtonUp', recorder('up'));
    const first = pad(0);
    const second = pad(1);
    padEvent('gamepadconnected', first);
    press(first, 0, 1);
    await frame();
    await frame();
    expect(input.IsGamepadButtonDown(0, input.GamepadButton.A)).toBe(true);
    press(second, 0, 0.5);
    press(second, input.GamepadButton.DPadLeft);
    await frame();
    press(first, 0, 0);
    await frame();
    expect(seen).toEqual(['a GamepadButtonDown 0', 'a GamepadButtonDown 0', 'up GamepadButtonUp 0']);
    expect(values).toEqual([1, 0.5, 1]);
    expect([input.IsGamepadButtonDown(0, 0), input.IsGamepadButtonDown(1, 14), input.IsGamepadButtonDown(5, 0)]).toEqual([false, true, false]);
  });

  it('sends connection events, keeps what the poll saw first and forgets a disconnected pad', async () => {
    const { input, pad, press, padEvent, frame } = open();
    const events: InputEvent[] = [];
    for (const name of ['GamepadConnected', 'GamepadDisconnected', 'GamepadButtonDown']) input.Register(name, (event) => { events.push(event); });
    const p = pad(2);
    press(p, 9);
    await frame();
    padEvent('gamepadconnected', p);
    await frame();
    expect(events).toEqual([
      { name: 'GamepadButtonDown', gamepadIndex: 2, button: 9, value: 1 },
      { name: 'GamepadConnected', gamepadIndex: 2, id: 'Pad 2' },
    ]);
    padEvent('gamepaddisconnected', p);
    expect(input.IsGamepadButtonDown(2, 9)).toBe(false);
    await vi.advanceTimersByTimeAsync(0);
    expect(events[2]).toEqual({ name: 'GamepadDisconnected', gamepadIndex: 2 });
  });

  it('stops polling with one warning where the page may not read gamepads', async () => {
    const { runtime, frame } = open({ gamepadsThrow: true });
    await frame();
    await frame();
    const warnings = runtime.console.filter((entry) => entry.level === 'warn');
    expect(warnings).toHaveLength(1);
    expect(String(warnings[0].args[1])).toBe('InputManager: gamepads are not available here:');
  });

  it('names the buttons of the standard mapping', () => {
    const { input } = open();
    expect(input.GamepadButton).toEqual({
      A: 0, B: 1, X: 2, Y: 3, LeftBumper: 4, RightBumper: 5, LeftTrigger: 6, RightTrigger: 7,
      Back: 8, Start: 9, LeftStick: 10, RightStick: 11, DPadUp: 12, DPadDown: 13, DPadLeft: 14, DPadRight: 15, Home: 16,
    });
  });
});
