// An in-memory stand-in for origin-private and user-granted folder handles, enough
// of the File System Access interface for the browser backends' tests. Writes go to
// a swap buffer and replace the file only on close, as the real interface does.

type MemoryEntry = MemoryFileHandle | MemoryDirectoryHandle;

function domError(name: string, message: string): Error {
  const error = new Error(message);
  error.name = name;
  return error;
}

function checkEntryName(name: string): void {
  if (name === '' || name === '.' || name === '..' || name.includes('/') || name.includes('\\')) {
    throw new TypeError(`Name is not allowed: ${name}`);
  }
}

export interface MemoryOptions {
  /** Makes writes to files of these names fail when they are closed. */
  failWritesTo?: Set<string>;
  /** Makes reads of files of these names fail as a file the browser may not read does. */
  failReadsOf?: Set<string>;
  /** Permission answered by queryPermission and requestPermission. */
  permission?: PermissionState;
}

export class MemoryFileHandle {
  readonly kind = 'file';
  bytes = new Uint8Array();
  lastModified = Date.now();

  constructor(readonly name: string, private readonly options: MemoryOptions) {}

  async getFile(): Promise<File> {
    if (this.options.failReadsOf?.has(this.name)) throw domError('NotReadableError', `${this.name} could not be read`);
    return new File([this.bytes.slice()], this.name, { lastModified: this.lastModified });
  }

  async createWritable(): Promise<FileSystemWritableFileStream> {
    const parts: Uint8Array[] = [];
    const stream = {
      write: async (data: string | Blob | ArrayBuffer | ArrayBufferView) => {
        if (typeof data === 'string') parts.push(new TextEncoder().encode(data));
        else if (data instanceof Blob) parts.push(new Uint8Array(await data.arrayBuffer()));
        else if (data instanceof ArrayBuffer) parts.push(new Uint8Array(data.slice(0)));
        else parts.push(new Uint8Array(data.buffer.slice(data.byteOffset, data.byteOffset + data.byteLength)));
      },
      close: async () => {
        if (this.options.failWritesTo?.has(this.name)) throw domError('QuotaExceededError', `write of ${this.name} failed`);
        const size = parts.reduce((sum, part) => sum + part.length, 0);
        const joined = new Uint8Array(size);
        let offset = 0;
        for (const part of parts) { joined.set(part, offset); offset += part.length; }
        this.bytes = joined;
        this.lastModified = Date.now();
      },
      abort: async () => { parts.length = 0; },
    };
    return stream as unknown as FileSystemWritableFileStream;
  }

  async isSameEntry(other: unknown): Promise<boolean> {
    return other === this;
  }

  async queryPermission(): Promise<PermissionState> { return this.options.permission ?? 'granted'; }
  async requestPermission(): Promise<PermissionState> { return this.options.permission ?? 'granted'; }
}

export class MemoryDirectoryHandle {
  readonly kind = 'directory';
  readonly children = new Map<string, MemoryEntry>();

  constructor(readonly name = '', readonly options: MemoryOptions = {}) {}

  async getDirectoryHandle(name: string, init: { create?: boolean } = {}): Promise<MemoryDirectoryHandle> {
    checkEntryName(name);
    const existing = this.children.get(name);
    if (existing instanceof MemoryDirectoryHandle) return existing;
    if (existing) throw domError('TypeMismatchError', `${name} is a file`);
    if (!init.create) throw domError('NotFoundError', `${name} not found`);
    const created = new MemoryDirectoryHandle(name, this.options);
    this.children.set(name, created);
    return created;
  }

  async getFileHandle(name: string, init: { create?: boolean } = {}): Promise<MemoryFileHandle> {
    checkEntryName(name);
    const existing = this.children.get(name);
    if (existing instanceof MemoryFileHandle) return existing;
    if (existing) throw domError('TypeMismatchError', `${name} is a folder`);
    if (!init.create) throw domError('NotFoundError', `${name} not found`);
    const created = new MemoryFileHandle(name, this.options);
    this.children.set(name, created);
    return created;
  }

  async removeEntry(name: string, options: { recursive?: boolean } = {}): Promise<void> {
    const existing = this.children.get(name);
    if (!existing) throw domError('NotFoundError', `${name} not found`);
    if (existing instanceof MemoryDirectoryHandle && existing.children.size > 0 && !options.recursive) {
      throw domError('InvalidModificationError', `${name} is not empty`);
    }
    this.children.delete(name);
  }

  async *values(): AsyncGenerator<MemoryEntry> {
    for (const entry of [...this.children.values()]) yield entry;
  }

  async *keys(): AsyncGenerator<string> {
    for (const name of [...this.children.keys()]) yield name;
  }

  async *entries(): AsyncGenerator<[string, MemoryEntry]> {
    for (const pair of [...this.children.entries()]) yield pair;
  }

  async isSameEntry(other: unknown): Promise<boolean> {
    return other === this;
  }

  async queryPermission(): Promise<PermissionState> { return this.options.permission ?? 'granted'; }
  async requestPermission(): Promise<PermissionState> { return this.options.permission ?? 'granted'; }

  /** The handle as the DOM type the backends take. */
  asHandle(): FileSystemDirectoryHandle {
    return this as unknown as FileSystemDirectoryHandle;
  }

  /** Test helper: the text of the file at a "/"-separated path, or null. */
  readText(path: string): string | null {
    const file = this.lookup(path);
    return file instanceof MemoryFileHandle ? new TextDecoder().decode(file.bytes) : null;
  }

  /** Test helper: the entry at a "/"-separated path, or undefined. */
  lookup(path: string): MemoryEntry | undefined {
    const [first, ...rest] = path.split('/').filter(Boolean);
    if (first === undefined) return this;
    const child = this.children.get(first);
    if (rest.length === 0) return child;
    return child instanceof MemoryDirectoryHandle ? child.lookup(rest.join('/')) : undefined;
  }

  /** Test helper: every file path below this folder, sorted. */
  listFiles(prefix = ''): string[] {
    const files: string[] = [];
    for (const [name, entry] of this.children) {
      const path = prefix ? `${prefix}/${name}` : name;
      if (entry instanceof MemoryDirectoryHandle) files.push(...entry.listFiles(path));
      else files.push(path);
    }
    return files.sort();
  }

  /** Test helper: every folder path below this folder, sorted. */
  listFolders(prefix = ''): string[] {
    const folders: string[] = [];
    for (const [name, entry] of this.children) {
      if (!(entry instanceof MemoryDirectoryHandle)) continue;
      const path = prefix ? `${prefix}/${name}` : name;
      folders.push(path, ...entry.listFolders(path));
    }
    return folders.sort();
  }
}

/**
 * Real folder handles survive IndexedDB's structured cloning as the same entry; this
 * makes fake-indexeddb keep memory handles by reference in the same way.
 */
export function keepMemoryHandlesThroughClone(): () => void {
  const original = globalThis.structuredClone;
  const clone = (value: unknown): unknown => {
    if (value instanceof MemoryDirectoryHandle || value instanceof MemoryFileHandle) return value;
    if (Array.isArray(value)) return value.map(clone);
    if (value && typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype) {
      return Object.fromEntries(Object.entries(value).map(([key, inner]) => [key, clone(inner)]));
    }
    return original(value);
  };
  globalThis.structuredClone = clone as typeof structuredClone;
  return () => { globalThis.structuredClone = original; };
}

/** Writes text files below a folder: "/"-separated paths to their text, folders made as needed. */
export async function writeMemoryFiles(root: MemoryDirectoryHandle, files: Record<string, string>): Promise<void> {
  for (const [path, text] of Object.entries(files)) {
    const segments = path.split('/');
    let folder = root;
    for (const segment of segments.slice(0, -1)) folder = await folder.getDirectoryHandle(segment, { create: true });
    const file = await folder.getFileHandle(segments[segments.length - 1], { create: true });
    file.bytes = new TextEncoder().encode(text);
  }
}
