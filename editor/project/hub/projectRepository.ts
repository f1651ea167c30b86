// A git repository for a new project in a browser folder: isomorphic-git initialises it
// in a lightning-fs file system (IndexedDB, named by the project id), and its ".git"
// tree is then copied into the project's folder beside a ".gitignore".
import type LightningFS from '@isomorphic-git/lightning-fs';
import { ProjectManager } from '../backends';

export const GITIGNORE_TEXT = [
  '# Build output', 'build/', 'dist/', '',
  '# Temporary files', 'tmp/', 'cache/', 'logs/', '*.log', '',
  '# OS files', '.DS_Store', 'Thumbs.db', '',
  '# Editor files', '.vscode/', '.idea/',
].map((line) => `${line}\n`).join('');

type GitFs = LightningFS.PromisifiedFS;

/** A folder (no bytes) or a file of the tree, parents before their contents. */
interface TreeEntry {
  path: string[];
  bytes: Uint8Array | null;
}

/**
 * Every folder and file below `folder`, read in one go: lightning-fs puts itself to sleep after half a
 * second without work and reloads from IndexedDB when woken, so the tree is read whole
 * before the slower writes into the project folder begin.
 */
async function readTree(from: GitFs, folder: string, into: TreeEntry[], path: string[]): Promise<TreeEntry[]> {
  into.push({ path, bytes: null });
  for (const name of await from.readdir(folder)) {
    const inner = `${folder}/${name}`;
    if ((await from.stat(inner)).isDirectory()) await readTree(from, inner, into, [...path, name]);
    else into.push({ path: [...path, name], bytes: (await from.readFile(inner)) as Uint8Array });
  }
  return into;
}

/** Initialises a repository on branch "main" in the project folder and writes its ".gitignore". */
export async function initProjectRepository(folderHandle: FileSystemDirectoryHandle, projectId: string): Promise<void> {
  // Only "Initialize Git" needs them, so the git libraries load then, not with the hub.
  const [{ default: FileSystem }, { default: git }] = await Promise.all([import('@isomorphic-git/lightning-fs'), import('isomorphic-git')]);
  const lightning = new FileSystem(projectId, { wipe: true });
  const gitFs = lightning.promises;
  await git.init({ fs: lightning, dir: '/', defaultBranch: 'main' });
  await gitFs.writeFile('/.gitignore', GITIGNORE_TEXT, 'utf8');
  const tree = await readTree(gitFs, '/.git', [], ['.git']);
  const manager = new ProjectManager();
  for (const { path, bytes } of tree) {
    if (bytes) await manager.writeFile(folderHandle, path, bytes);
    else await manager.createFolder(folderHandle, path);
  }
  await manager.writeFile(folderHandle, ['.gitignore'], GITIGNORE_TEXT);
}
