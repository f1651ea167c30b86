// A stand-in for the desktop host's injected object: an in-memory disk with "/"
// paths behind the fs, path and dialog commands, for the desktop backend's tests.

interface FakeFile { kind: 'file'; bytes: Uint8Array; mtime: number }
interface FakeFolder { kind: 'dir' }

export interface FakeDesktopHost {
  entries: Map<string, FakeFile | FakeFolder>;
  calls: Array<[string, Record<string, unknown>]>;
  /** Answers of the folder dialog, taken in order; null cancels. */
  folderAnswers: Array<string | null>;
  saveAnswers: Array<string | null>;
  /** Paths whose writes the host refuses. */
  failWrites: Set<string>;
  /** Paths whose reads the host refuses although the file is there. */
  failReads: Set<string>;
  writeText(path: string, text: string): void;
  readText(path: string): string | undefined;
  filesBelow(path: string): string[];
  install(): () => void;
}

function parentOf(path: string): string {
  const cut = path.lastIndexOf('/');
  return cut <= 0 ? '/' : path.slice(0, cut);
}

export function createFakeDesktopHost(): FakeDesktopHost {
  const entries = new Map<string, FakeFile | FakeFolder>([['/', { kind: 'dir' }]]);
  const host: FakeDesktopHost = {
    entries,
    calls: [],
    folderAnswers: [],
    saveAnswers: [],
    failWrites: new Set(),
    failReads: new Set(),
    writeText(path, text) {
      mkdirs(parentOf(path));
      entries.set(path, { kind: 'file', bytes: new TextEncoder().encode(text), mtime: Date.now() });
    },
    readText(path) {
      const entry = entries.get(path);
      return entry?.kind === 'file' ? new TextDecoder().decode(entry.bytes) : undefined;
    },
    filesBelow(path) {
      return [...entries].filter(([name, entry]) => entry.kind === 'file' && name.startsWith(`${path}/`)).map(([name]) => name.slice(path.length + 1)).sort();
    },
    install() {
      const target = globalThis as { window?: unknown };
      const previous = target.window;
      target.window = { __KORVEL_INTERNALS__: { invoke: (cmd: string, args: Record<string, unknown> = {}) => handle(cmd, args) } };
      return () => { target.window = previous; };
    },
  };

  function mkdirs(path: string): void {
    const segments = path.split('/').filter(Boolean);
    let current = '';
    for (const segment of segments) {
      current += `/${segment}`;
      const existing = entries.get(current);
      if (existing?.kind === 'file') throw new Error(`mkdir failed: ${current} is a file`);
      if (!existing) entries.set(current, { kind: 'dir' });
    }
  }

  function write(path: string, bytes: Uint8Array): void {
    if (host.failWrites.has(path)) throw new Error(`write failed: ${path}: No space left on device`);
    const parent = entries.get(parentOf(path));
    if (parent?.kind !== 'dir') throw new Error(`write failed: ${path}: No such file or directory`);
    entries.set(path, { kind: 'file', bytes, mtime: Date.now() });
  }

  function file(path: string): FakeFile {
    const entry = entries.get(path);
    if (entry?.kind !== 'file') throw new Error(`read failed: ${path}: No such file`);
    if (host.failReads.has(path)) throw new Error(`read failed: ${path}: Permission denied`);
    return entry;
  }

  async function handle(cmd: string, args: Record<string, unknown>): Promise<unknown> {
    host.calls.push([cmd, args]);
    const path = args.path as string;
    switch (cmd) {
      case 'plugin:fs|exists': return entries.has(path);
      case 'plugin:fs|mkdir': mkdirs(path); return null;
      case 'plugin:fs|read_dir': {
        if (entries.get(path)?.kind !== 'dir') throw new Error(`read_dir failed: ${path}`);
        return [...entries].filter(([name]) => name !== path && parentOf(name) === path)
          .map(([name, entry]) => ({ name: name.slice(path.length + 1), isDirectory: entry.kind === 'dir', isFile: entry.kind === 'file' }));
      }
      case 'plugin:fs|read_text_file': return new TextDecoder().decode(file(path).bytes);
      case 'plugin:fs|read_file': return Array.from(file(path).bytes);
      case 'plugin:fs|write_text_file': write(path, new TextEncoder().encode(args.contents as string)); return null;
      case 'plugin:fs|write_file': write(path, Uint8Array.from(args.contents as number[])); return null;
      case 'plugin:fs|remove': {
        for (const name of [...entries.keys()]) if (name === path || name.startsWith(`${path}/`)) entries.delete(name);
        return null;
      }
      case 'plugin:fs|rename': {
        const from = args.oldPath as string;
        const to = args.newPath as string;
        for (const [name, entry] of [...entries]) {
          if (name !== from && !name.startsWith(`${from}/`)) continue;
          entries.delete(name);
          entries.set(to + name.slice(from.length), entry);
        }
        return null;
      }
      case 'plugin:fs|stat': {
        const entry = entries.get(path);
        if (!entry) throw new Error(`stat failed: ${path}`);
        return { isDirectory: entry.kind === 'dir', isFile: entry.kind === 'file', size: entry.kind === 'file' ? entry.bytes.length : 0, mtime: entry.kind === 'file' ? entry.mtime : null };
      }
      case 'plugin:path|join': return (args.paths as string[]).join('/').replace(/\/+/g, '/');
      case 'plugin:dialog|open': return host.folderAnswers.shift() ?? null;
      case 'plugin:dialog|save': return host.saveAnswers.shift() ?? null;
      default: throw new Error(`command ${cmd} not allowed`);
    }
  }

  return host;
}
