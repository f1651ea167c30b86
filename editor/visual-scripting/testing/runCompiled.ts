// Runs compiled scene-script text as the scene object it becomes in a game: the members of
// an object over the runtime's sceneBase, with recording stand-ins for the runtime globals.
import { ScenePage, type HelperElement, type SceneBaseLike } from '../../../runtime/sceneBase/scenePage';

export interface RecordedRun {
  scene: SceneBaseLike;
  page: ScenePage;
  /** Every call into a runtime global, as "Global.Member(args as JSON)". */
  calls: string[];
  store: Map<string, unknown>;
  /** The handlers registered with the Revealer stand-in, by event name. */
  revealHandlers: Map<string, ((event: unknown) => unknown)[]>;
}

function recorder(name: string, calls: string[], answers: Record<string, unknown> = {}) {
  return new Proxy({}, {
    get: (_target, member) => (...args: unknown[]) => {
      calls.push(`${name}.${String(member)}(${JSON.stringify(args).slice(1, -1)})`);
      return answers[String(member)];
    },
  });
}

/** Builds the scene object from compiled text; `dom` elements get the runtime's helpers. */
export function runCompiled(text: string, dom: (page: ScenePage) => Record<string, HelperElement> = () => ({})): RecordedRun {
  const page = new ScenePage();
  const calls: string[] = [];
  const store = new Map<string, unknown>();
  const revealHandlers = new Map<string, ((event: unknown) => unknown)[]>();
  const globals: Record<string, unknown> = {
    Store: {
      Get: (key: string, fallback?: unknown) => (store.has(key) ? store.get(key) : fallback ?? null),
      Set: (key: string, value: unknown) => { calls.push(`Store.Set(${JSON.stringify(key)},${JSON.stringify(value)})`); store.set(key, value); },
    },
    SceneManager: recorder('SceneManager', calls),
    AudioManager: recorder('AudioManager', calls, { GetMusicVolume: 0.25 }),
    SaveManager: recorder('SaveManager', calls, { Exists: true }),
    InputManager: recorder('InputManager', calls, { IsKeyDown: false }),
    Assets: recorder('Assets', calls),
    Application: recorder('Application', calls, { GetPlatform: 'web' }),
    Revealer: {
      Register: (name: string, handler: (event: unknown) => unknown) => {
        calls.push(`Revealer.Register(${JSON.stringify(name)})`);
        revealHandlers.set(name, [...(revealHandlers.get(name) ?? []), handler]);
      },
      Unregister: (name: string, handler: (event: unknown) => unknown) => {
        calls.push(`Revealer.Unregister(${JSON.stringify(name)})`);
        revealHandlers.set(name, (revealHandlers.get(name) ?? []).filter((h) => h !== handler));
      },
    },
    delay: async (ms: number) => { calls.push(`delay(${ms})`); },
    log: (...args: unknown[]) => { calls.push(`log(${JSON.stringify(args).slice(1, -1)})`); },
    logWarning: (...args: unknown[]) => { calls.push(`logWarning(${JSON.stringify(args).slice(1, -1)})`); },
    logError: (...args: unknown[]) => { calls.push(`logError(${JSON.stringify(args).slice(1, -1)})`); },
    appVersion: '1.4.2',
  };
  const members = new Function(...Object.keys(globals), `return ({\n${text}\n});`)(...Object.values(globals)) as Record<string, unknown>;
  const scene = page.mount(dom(page), members);
  return { scene, page, calls, store, revealHandlers };
}
