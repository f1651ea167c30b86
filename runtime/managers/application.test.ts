import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Window } from 'happy-dom';
import { loadRuntime, type RuntimeWindow } from '../../tests/support/runtime';
import { UNIT_WAIT } from '../../tests/support/waits';

interface ApplicationApi {
  GetPlatform(): string;
  Quit(): void;
  Restart(): void;
  EnterFullscreen(): void;
  ExitFullscreen(): void;
  ToggleFullscreen(): void;
  IsFullscreen(): boolean;
  OpenURL(url: string): void;
}

type Command = [string, unknown];

let page: RuntimeWindow | undefined;
afterEach(async () => {
  await page?.close();
  page = undefined;
});

/** A page whose browser operations are recorded instead of performed. */
function open(bridge?: (command: string, args: unknown) => Promise<unknown>) {
  const browserCalls: unknown[][] = [];
  let fullscreenElement: unknown = null;
  page = loadRuntime({
    scripts: ['managers/application.js'],
    beforeScripts: (window: Window) => {
      const page = window as unknown as Record<string, unknown>;
      if (bridge) page.__KORVEL_INTERNALS__ = { invoke: bridge };
      page.close = () => browserCalls.push(['close']);
      page.open = (...args: unknown[]) => browserCalls.push(['open', ...args]);
      Object.defineProperty(window, 'location', { configurable: true, value: { reload: () => browserCalls.push(['reload']) } });
      Object.defineProperty(window.document, 'fullscreenElement', { configurable: true, get: () => fullscreenElement });
      (window.document.documentElement as unknown as Record<string, unknown>).requestFullscreen = () => {
        browserCalls.push(['requestFullscreen']);
        fullscreenElement = window.document.documentElement;
        return Promise.resolve();
      };
      (window.document as unknown as Record<string, unknown>).exitFullscreen = () => {
        browserCalls.push(['exitFullscreen']);
        fullscreenElement = null;
        return Promise.resolve();
      };
    },
  });
  return { app: page.run<ApplicationApi>('Application'), browserCalls, runtime: page };
}

function recordingBridge(answer: () => Promise<unknown> = () => Promise.resolve(null)) {
  const commands: Command[] = [];
  return { commands, invoke: (command: string, args: unknown) => { commands.push([command, args]); return answer(); } };
}

describe('Application in the desktop player', () => {
  it.each<[string, (app: ApplicationApi) => void, Command[]]>([
    ['Quit', (app) => app.Quit(), [['plugin:process|exit', { code: 0 }]]],
    ['EnterFullscreen', (app) => app.EnterFullscreen(), [['plugin:window|set_fullscreen', { value: true }]]],
    ['ExitFullscreen', (app) => app.ExitFullscreen(), [['plugin:window|set_fullscreen', { value: false }]]],
    ['ToggleFullscreen', (app) => app.ToggleFullscreen(), [['plugin:window|set_fullscreen', { value: true }]]],
    ['OpenURL', (app) => app.OpenURL('https://example.test/a?b=1'), [['plugin:shell|open', { path: 'https://example.test/a?b=1' }]]],
  ])('%s goes through the command bridge', (_name, act, expected) => {
    const bridge = recordingBridge();
    const { app, browserCalls } = open(bridge.invoke);
    act(app);
    expect(bridge.commands).toEqual(expected);
    expect(browserCalls).toEqual([]);
  });

  it('names the platform and still reloads the page to restart', () => {
    const bridge = recordingBridge();
    const { app, browserCalls } = open(bridge.invoke);
    expect(app.GetPlatform()).toBe('desktop');
    app.Restart();
    expect(browserCalls).toEqual([['reload']]);
    expect(bridge.commands).toEqual([]);
  });

  it('does not wait for the answer and reports a refused command on the console', async () => {
    const bridge = recordingBridge(() => Promise.reject(new Error('denied')));
    const { app, runtime } = open(bridge.invoke);
    app.Quit();
    await vi.waitFor(() => expect(runtime.console.map((entry) => [entry.level, entry.args[0]]))
      .toEqual([['warn', 'Application: command plugin:process|exit failed:']]), UNIT_WAIT);
  });
});

describe('Application in a browser', () => {
  it.each<[string, (app: ApplicationApi) => void, unknown[][]]>([
    ['Quit closes the window', (app) => app.Quit(), [['close']]],
    ['Restart reloads', (app) => app.Restart(), [['reload']]],
    ['OpenURL opens a new browsing context', (app) => app.OpenURL('https://example.test/'),
      [['open', 'https://example.test/', '_blank', 'noopener,noreferrer']]],
    ['EnterFullscreen asks for the document element', (app) => app.EnterFullscreen(), [['requestFullscreen']]],
    ['ExitFullscreen outside full screen does nothing', (app) => app.ExitFullscreen(), []],
    ['ToggleFullscreen enters, then leaves', (app) => { app.ToggleFullscreen(); app.ToggleFullscreen(); },
      [['requestFullscreen'], ['exitFullscreen']]],
  ])('%s', (_name, act, expected) => {
    const { app, browserCalls } = open();
    expect(app.GetPlatform()).toBe('web');
    act(app);
    expect(browserCalls).toEqual(expected);
  });

  it('reports full screen from the document', () => {
    const { app } = open();
    expect(app.IsFullscreen()).toBe(false);
    app.EnterFullscreen();
    expect(app.IsFullscreen()).toBe(true);
  });

  it('leaves full screen alone where the browser offers no full-screen call', () => {
    const { app, runtime } = open();
    (runtime.window.document.documentElement as unknown as Record<string, unknown>).requestFullscreen = undefined;
    expect(() => app.EnterFullscreen()).not.toThrow();
    expect(app.IsFullscreen()).toBe(false);
  });
});
