// The game zip: entries in the order they are stored, each folder entered just before
// the first file inside it, Unix modes recorded.
import JSZip from 'jszip';

export class GameArchive {
  private readonly zip = new JSZip();
  private readonly folders = new Set<string>();

  /** @param root "" for the web layout, "game/" for the desktop layouts */
  constructor(private readonly root: string) {
    if (root) this.addFolders(root);
  }

  private addFolders(path: string): void {
    const segments = path.split('/').filter(Boolean);
    for (let i = 1; i <= segments.length; i++) {
      const folder = `${segments.slice(0, i).join('/')}/`;
      if (this.folders.has(folder)) continue;
      this.folders.add(folder);
      this.zip.file(folder, null, { dir: true, unixPermissions: 0o40755, createFolders: false });
    }
  }

  private store(path: string, data: string | Uint8Array | Blob, mode: number): void {
    const slash = path.lastIndexOf('/');
    if (slash > 0) this.addFolders(path.slice(0, slash));
    this.zip.file(path, data, { unixPermissions: mode, createFolders: false });
  }

  /** A file of the game, under the game root. */
  addGameFile(path: string, data: string | Uint8Array | Blob): void {
    this.store(`${this.root}${path}`, data, 0o100644);
  }

  /** A file at the archive root (player files). */
  addRootFile(path: string, data: string | Uint8Array | Blob, executable = false): void {
    this.store(path, data, executable ? 0o100755 : 0o100644);
  }

  generate(onPercent: (percent: number) => void): Promise<Blob> {
    return this.zip.generateAsync(
      { type: 'blob', compression: 'DEFLATE', compressionOptions: { level: 6 }, platform: 'UNIX' },
      (meta) => onPercent(meta.percent),
    );
  }
}
