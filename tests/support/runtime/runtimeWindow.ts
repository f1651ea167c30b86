// Runs filled runtime templates in a happy-dom window, as classic scripts of one
// page, so their page globals meet as they do in a browser. The window's timers,
// animation frames, performance clock and Date go through Node's globals at call
// time, so vitest's fake timers (vi.useFakeTimers) drive the runtime's time.
import { Window } from 'happy-dom';
import vm from 'node:vm';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fillTemplates, type TokenValues } from './templateFiller';

/** The classic scripts of the game page in page order (main.js last). */
export const PAGE_SCRIPTS = [
  'managers/application.js', 'store.js', 'managers/sceneManager.js', 'managers/audioManager.js',
  'managers/saveManager.js', 'managers/inputManager.js', 'managers/dragDropManager.js',
  'revealer.js', 'sceneBase.js', 'main.js',
] as const;

/** The core that most runtime tests need: application, store, scene and save managers, scene base. */
export const CORE_SCRIPTS = [
  'managers/application.js', 'store.js', 'managers/sceneManager.js', 'managers/saveManager.js', 'sceneBase.js',
] as const;

export const PAGE_URL = 'http://game.test/';

/** The game page's body, as index.html has it. */
export const PAGE_BODY =
  '<div id="game"><div id="app"><div id="scene-container"></div></div><div id="fade-overlay"></div></div>';

export interface ConsoleEntry {
  level: 'log' | 'info' | 'warn' | 'error' | 'debug';
  args: unknown[];
}

export interface RuntimeOptions {
  /** Token values for the templates (defaults as the build has them). */
  tokens?: TokenValues;
  /** Runtime files to run, in order; default CORE_SCRIPTS. Files not written yet are skipped. */
  scripts?: readonly string[];
  /** Extra files by game path, run after the runtime files in the given order (compiled scenes, stubs). */
  extraScripts?: Record<string, string>;
  /** Run main.js last, after the extra scripts, as the page's boot; default false. */
  boot?: boolean;
  /** A folder served at PAGE_URL, for scene scripts loaded on demand and fetched assets. */
  folder?: string;
  /** Local-storage entries present before the scripts run. */
  localStorage?: Record<string, string>;
  /** Called with the window before any script runs (install a host bridge, stubs). */
  beforeScripts?: (window: Window) => void;
  /** Leave the document loading (readyState "loading") until done() is called; default false. */
  holdLoading?: boolean;
}

export interface RuntimeWindow {
  window: Window;
  /** Every console call of the page, in order. */
  console: ConsoleEntry[];
  /** Evaluates a script in the page (a page global's name gives its value). */
  run<T = unknown>(code: string, filename?: string): T;
  /** Waits for happy-dom's own work: script and fetch loads. */
  settle(): Promise<void>;
  /** Ends the parse of a page opened with holdLoading: readyState "interactive", then DOMContentLoaded. */
  done(): void;
  close(): Promise<void>;
}

const FRAME_MS = 16;
const NO_FOLDER = join(tmpdir(), 'korvel-runtime-no-folder');

function installClock(window: Window): void {
  const host = globalThis;
  const page = window as unknown as Record<string, unknown>;
  page.setTimeout = (fn: () => void, ms?: number, ...args: unknown[]) => host.setTimeout(fn, ms, ...args);
  page.clearTimeout = (id: ReturnType<typeof setTimeout>) => host.clearTimeout(id);
  page.setInterval = (fn: () => void, ms?: number, ...args: unknown[]) => host.setInterval(fn, ms, ...args);
  page.clearInterval = (id: ReturnType<typeof setInterval>) => host.clearInterval(id);
  page.requestAnimationFrame = (fn: (time: number) => void) => host.setTimeout(() => fn(host.performance.now()), FRAME_MS);
  page.cancelAnimationFrame = (id: ReturnType<typeof setTimeout>) => host.clearTimeout(id);
  Object.defineProperty(window, 'performance', { configurable: true, get: () => host.performance });
  Object.defineProperty(window, 'Date', { configurable: true, get: () => host.Date });
}

function recordConsole(window: Window, entries: ConsoleEntry[]): void {
  const record = (level: ConsoleEntry['level']) => (...args: unknown[]) => { entries.push({ level, args }); };
  const recorder = { log: record('log'), info: record('info'), warn: record('warn'), error: record('error'), debug: record('debug') };
  Object.defineProperty(window, 'console', { configurable: true, get: () => recorder });
}

function setReadyState(window: Window, state: DocumentReadyState): void {
  Object.defineProperty(window.document, 'readyState', { configurable: true, get: () => state });
}

/**
 * Opens a page at PAGE_URL with the game page's body and runs the chosen runtime
 * files in it. With holdLoading the document stays "loading" until `done()` fires
 * DOMContentLoaded, as after the deferred and module scripts of a real page.
 */
export function loadRuntime(options: RuntimeOptions = {}): RuntimeWindow {
  const window = new Window({
    url: PAGE_URL,
    settings: {
      enableJavaScriptEvaluation: true,
      suppressInsecureJavaScriptEnvironmentWarning: true,
      // The page's origin is always served from a folder, so no request leaves the machine.
      fetch: { virtualServers: [{ url: PAGE_URL, directory: options.folder ?? NO_FOLDER }] },
    },
  });
  const entries: ConsoleEntry[] = [];
  installClock(window);
  recordConsole(window, entries);
  window.document.body.innerHTML = PAGE_BODY;
  for (const [key, value] of Object.entries(options.localStorage ?? {})) window.localStorage.setItem(key, value);
  if (options.holdLoading) setReadyState(window, 'loading');
  options.beforeScripts?.(window);

  const run = <T>(code: string, filename = 'inline.js'): T =>
    new vm.Script(code, { filename: new URL(filename, PAGE_URL).href }).runInContext(window as unknown as vm.Context) as T;

  const files = fillTemplates(options.tokens);
  for (const name of options.scripts ?? CORE_SCRIPTS) {
    const text = files[name];
    if (text !== undefined) run(text, name);
  }
  for (const [name, text] of Object.entries(options.extraScripts ?? {})) run(text, name);
  if (options.boot) run(files['main.js'], 'main.js');

  return {
    window,
    console: entries,
    run,
    settle: () => window.happyDOM.waitUntilComplete(),
    close: () => window.happyDOM.close(),
    done() {
      setReadyState(window, 'interactive');
      window.document.dispatchEvent(new window.Event('DOMContentLoaded'));
    },
  };
}
