// The test host's window watch (tests/desktop/host/test_host_watch.hpp), as the page
// reaches it: a script message handler that only the test host registers.
export interface HostWindow {
  uri: string;
  title: string;
  windowTitle: string;
  width: number;
  height: number;
  loading: boolean;
}

interface MessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

function handler(): MessageHandler {
  const handlers = (window as { webkit?: { messageHandlers?: Record<string, MessageHandler> } }).webkit?.messageHandlers;
  const found = handlers?.korvelTestHost;
  if (!found) throw new Error('testHost: not running in the test host');
  return found;
}

/** Every open web view of the host, in the order they opened. */
export async function hostWindows(): Promise<HostWindow[]> {
  return (await handler().postMessage({ cmd: 'windows' })) as HostWindow[];
}

/** Runs an async function body in the web view at `index` and answers its value. */
export function runInWindow(index: number, body: string): Promise<unknown> {
  return handler().postMessage({ cmd: 'run', index, body });
}

/**
 * True once a built game's first scene is in its page and a frame has been drawn with
 * it; false before. Runs in the game's page.
 */
export const firstFrameBody = `
if (document.readyState !== 'complete' || !document.querySelector('#scene-container > div')) return false;
await new Promise((resolve) => requestAnimationFrame(() => resolve()));
return true;`;
