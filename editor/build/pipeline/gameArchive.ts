// The game zip: entries in the order they are stored, each folder entered just before
// the first file inside it, Unix modes recorded, every entry dated by the build. Files
// are compressed as they are added (in the build workers where there are any), so the
// compression of early files overlaps the compiling of later ones.
import type { CompressedEntry } from './archive/compressEntry';
import { ZipWriter } from './archive/zipWriter';
import type { BuildTasks } from './workers/buildTasks';

export type ArchiveData = string | Uint8Array | Blob | Promise<string>;

const encoder = new TextEncoder();

async function bytesOf(data: ArchiveData): Promise<Uint8Array> {
  const value = await data;
  if (typeof value === 'string') return encoder.encode(value);
  if (value instanceof Uint8Array) return value;
  return new Uint8Array(await value.arrayBuffer());
}

export class GameArchive {
  private readonly zip: ZipWriter;
  private readonly folders = new Set<string>();

  /** @param root "" for the web layout, "game/" for the desktop layouts */
  constructor(private readonly root: string, private readonly tasks: BuildTasks, date: Date) {
    this.zip = new ZipWriter(date);
    if (root) this.addFolders(root);
  }

  private addFolders(path: string): void {
    const segments = path.split('/').filter(Boolean);
    for (let i = 1; i <= segments.length; i++) {
      const folder = `${segments.slice(0, i).join('/')}/`;
      if (this.folders.has(folder)) continue;
      this.folders.add(folder);
      this.zip.addFolder(folder, 0o40755);
    }
  }

  private store(path: string, content: Promise<CompressedEntry>, mode: number): void {
    const slash = path.lastIndexOf('/');
    if (slash > 0) this.addFolders(path.slice(0, slash));
    this.zip.addFile(path, content, mode);
  }

  private compressed(data: ArchiveData): Promise<CompressedEntry> {
    return bytesOf(data).then((bytes) => this.tasks.compress(bytes));
  }

  /** A file of the game, under the game root; its text may still be on its way. */
  addGameFile(path: string, data: ArchiveData): void {
    this.store(`${this.root}${path}`, this.compressed(data), 0o100644);
  }

  /** A file of the game that a build task has compressed already. */
  addCompressedGameFile(path: string, content: Promise<CompressedEntry>): void {
    this.store(`${this.root}${path}`, content, 0o100644);
  }

  /** A file at the archive root (player files). */
  addRootFile(path: string, data: ArchiveData, executable = false): void {
    this.store(path, this.compressed(data), executable ? 0o100755 : 0o100644);
  }

  generate(onPercent: (percent: number) => void): Promise<Blob> {
    return this.zip.generate(onPercent);
  }
}
