import JSZip from 'jszip';
import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';

interface Call { cmd: string; args: Record<string, unknown> }

/** A stand-in desktop host whose file system is a map; it records every command. */
type Status = { isSymlink?: boolean; ownedByUser?: boolean; isDirectory?: boolean };

/** `existing` maps paths to their status; `madeAs` is the status a folder gets when made (a swap in a race). */
function fakeHost(existing: Record<string, Status> = {}, madeAs: Status = {}) {
  const calls: Call[] = [];
  const files = new Map<string, Uint8Array>();
  const windows = ['main', 'game-preview'];
  let port = 4000;
  const answer = (cmd: string, args: Record<string, unknown>): unknown => {
    switch (cmd) {
      case 'plugin:path|resolve_directory': return '/tmp';
      case 'plugin:fs|exists': return String(args.path) in existing;
      case 'plugin:fs|stat': return { isDirectory: true, isFile: false, size: 0, mtime: 0, isSymlink: false, ownedByUser: true, ...existing[String(args.path)] };
      case 'plugin:fs|remove': delete existing[String(args.path)]; return null;
      case 'plugin:fs|mkdir': {
        const path = String(args.path);
        const options = args.options as { recursive: boolean };
        if (path in existing && !options.recursive) throw new Error(`mkdir: create folder failed for ${path}: File exists`);
        existing[path] = madeAs;
        return null;
      }
      case 'fill_game_preview': {
        let offset = 0;
        for (const file of args.files as Array<{ path: string; size: number }>) {
          files.set(`${String(args.gameDir)}/${file.path}`, (args.contents as Uint8Array).slice(offset, offset += file.size));
        }
        return null;
      }
      case 'start_game_preview': return ++port;
      case 'stop_game_preview': return null;
      case 'plugin:window|get_all_windows': return [...windows];
      case 'plugin:window|close': windows.splice(windows.indexOf(String(args.label)), 1); return null;
      case 'plugin:webview|create_webview_window': windows.push(String(args.label)); return null;
      default: throw new Error(`unexpected ${cmd}`);
    }
  };
  const host = {
    invoke: async (cmd: string, args: Record<string, unknown> = {}) => {
      calls.push({ cmd, args });
      return answer(cmd, args);
    },
  };
  return { host, calls, files, windows };
}

// Every test loads the module afresh; the first load also transforms it and its imports,
// which on a busy machine takes longer than a test may, so that happens once up front.
beforeAll(async () => { await import('./useGamePreview'); }, 60_000);

async function loadPreview(host: unknown) {
  vi.resetModules();
  (globalThis as { window?: unknown }).window = { __KORVEL_INTERNALS__: host };
  return (await import('./useGamePreview')).useGamePreview();
}

async function zipOf(entries: Record<string, string>): Promise<Blob> {
  const zip = new JSZip();
  for (const [name, text] of Object.entries(entries)) zip.file(name, text);
  return new Blob([await zip.generateAsync({ type: 'uint8array' }) as Uint8Array<ArrayBuffer>]);
}

const OPTIONS = { title: 'My Game', width: 800, height: 450 };

afterEach(() => {
  delete (globalThis as { window?: unknown }).window;
});

describe('desktop preview', () => {
  it('empties its own folder, unpacks nested files, starts the server and replaces the window', async () => {
    const { host, calls, files, windows } = fakeHost({ '/tmp/korvel-preview': {} });
    const preview = await loadPreview(host);
    await preview.play(await zipOf({ 'index.html': '<html>', 'assets/scenes/intro.js': 'x' }), OPTIONS);
    const names = calls.map((c) => c.cmd);
    const removal = calls.findIndex((c) => c.cmd === 'plugin:fs|remove' && c.args.path === '/tmp/korvel-preview');
    expect(removal).toBeGreaterThanOrEqual(0);
    expect(removal).toBeLessThan(names.indexOf('fill_game_preview'));
    expect(calls.find((c) => c.cmd === 'plugin:fs|mkdir' && c.args.path === '/tmp/korvel-preview')?.args.options).toEqual({ recursive: false, mode: 0o700 });
    expect([...files.keys()]).toEqual(['/tmp/korvel-preview/index.html', '/tmp/korvel-preview/assets/scenes/intro.js']);
    expect([...files.values()].map((bytes) => new TextDecoder().decode(bytes))).toEqual(['<html>', 'x']);
    // The server holds the window's requests until the fill naming its port, so the
    // window opens before the files are written.
    expect(calls.find((c) => c.cmd === 'start_game_preview')?.args).toEqual({ gameDir: '/tmp/korvel-preview', awaitFill: true });
    expect(names.indexOf('plugin:fs|mkdir')).toBeLessThan(names.indexOf('start_game_preview'));
    expect(names.indexOf('start_game_preview')).toBeLessThan(names.indexOf('plugin:window|close'));
    expect(names.indexOf('plugin:window|close')).toBeLessThan(names.indexOf('plugin:webview|create_webview_window'));
    expect(names.indexOf('plugin:webview|create_webview_window')).toBeLessThan(names.indexOf('fill_game_preview'));
    expect(calls.find((c) => c.cmd === 'plugin:webview|create_webview_window')?.args).toEqual({ label: 'game-preview', url: 'http://127.0.0.1:4001', title: 'My Game', width: 800, height: 450 });
    expect(calls.at(-1)).toMatchObject({ cmd: 'fill_game_preview', args: { gameDir: '/tmp/korvel-preview', port: 4001 } });
    expect(windows).toEqual(['main', 'game-preview']);
    expect(preview.isPlaying.value).toBe(false);
    expect(preview.playError.value).toBeNull();
  });

  it.each([
    ['a symbolic link', { isSymlink: true }],
    ['a folder of another user', { ownedByUser: false }],
  ])('refuses a preview folder that is %s and writes nothing', async (_name, status) => {
    const { host, calls } = fakeHost({ '/tmp/korvel-preview': status });
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': '' }), OPTIONS)).rejects.toThrow(/belongs to another user/);
    expect(calls.some((c) => ['plugin:fs|remove', 'fill_game_preview', 'start_game_preview'].includes(c.cmd))).toBe(false);
    expect(preview.playError.value).toMatch(/korvel-preview/);
  });

  it.each([
    ['made a link in the meantime', { isSymlink: true }],
    ['made by another user in the meantime', { ownedByUser: false }],
    ['made a file in the meantime', { isDirectory: false }],
  ])('checks the folder it made and refuses one %s before writing', async (_what, madeAs) => {
    const { host, calls } = fakeHost({}, madeAs);
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': '' }), OPTIONS)).rejects.toThrow(/korvel-preview is a link, not a folder, or belongs to another user/);
    expect(calls.some((c) => ['fill_game_preview', 'start_game_preview'].includes(c.cmd))).toBe(false);
  });

  it('fails when something takes the folder\'s place between its removal and its creation', async () => {
    const { host, calls } = fakeHost({ '/tmp/korvel-preview': {} });
    const original = host.invoke;
    host.invoke = async (cmd, args) => {
      const answer = await original(cmd, args);
      if (cmd === 'plugin:fs|remove') await original('plugin:fs|mkdir', { path: '/tmp/korvel-preview', options: { recursive: true } });
      return answer;
    };
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': '' }), OPTIONS)).rejects.toThrow(/File exists/);
    expect(calls.some((c) => ['fill_game_preview', 'start_game_preview'].includes(c.cmd))).toBe(false);
  });

  it('refuses a zip entry that would leave the folder before touching the folder', async () => {
    const { host, calls } = fakeHost({ '/tmp/korvel-preview': {} });
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': 'ok', 'assets/../../x': 'evil' }), OPTIONS)).rejects.toThrow(/Refused zip entry/);
    expect(calls.some((c) => ['plugin:fs|remove', 'plugin:fs|mkdir', 'fill_game_preview', 'start_game_preview'].includes(c.cmd))).toBe(false);
  });

  it('stops the server holding the window\'s requests when the fill fails, and passes on its failure', async () => {
    const { host, calls } = fakeHost();
    const original = host.invoke;
    host.invoke = async (cmd, args) => (cmd === 'fill_game_preview' ? Promise.reject('fill_game_preview: write failed') : original(cmd, args));
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': '' }), OPTIONS)).rejects.toBe('fill_game_preview: write failed');
    expect(calls.at(-1)?.cmd).toBe('stop_game_preview');
    expect(preview.playError.value).toBe('fill_game_preview: write failed');
  });

  it('passes on the server failure text', async () => {
    const { host } = fakeHost();
    const original = host.invoke;
    host.invoke = async (cmd, args) => (cmd === 'start_game_preview' ? Promise.reject('bind failed: Address in use') : original(cmd, args));
    const preview = await loadPreview(host);
    await expect(preview.play(await zipOf({ 'index.html': '' }), OPTIONS)).rejects.toBe('bind failed: Address in use');
    expect(preview.playError.value).toBe('bind failed: Address in use');
    expect(preview.isPlaying.value).toBe(false);
  });
});
