// A git repository for a new project in a browser folder: isomorphic-git initialises it
// in a lightning-fs file system (IndexedDB, named by the project id), and its ".git"
// tree is then copied into the project's folder beside a ".gitignore".
import LightningFS from '@isomorphic-git/lightning-fs';
import git from 'isomorphic-git';
import { ProjectManager } from '../projectManager';

export const GITIGNORE_TEXT = [
  '# Build output', 'build/', 'dist/', '',
  '# Temporary files', 'tmp/', 'cache/', 'logs/', '*.log', '',
  '# OS files', '.DS_Store', 'Thumbs.db', '',
  '# Editor files', '.vscode/', '.idea/',
].map((line) => `${line}\n`).join('');

type GitFs = LightningFS.PromisifiedFS;

async function copyTree(from: GitFs, fromPath: string, write: (path: string[], bytes: Uint8Array) => Promise<void>, folder: (path: string[]) => Promise<void>, to: string[]): Promise<void> {
  await folder(to);
  for (const name of await from.readdir(fromPath)) {
    const inner = `${fromPath}/${name}`;
    if ((await from.stat(inner)).isDirectory()) await copyTree(from, inner, write, folder, [...to, name]);
    else await write([...to, name], (await from.readFile(inner)) as Uint8Array);
  }
}

/** Initialises a repository on branch "main" in the project folder and writes its ".gitignore". */
export async function initProjectRepository(folderHandle: FileSystemDirectoryHandle, projectId: string): Promise<void> {
  const lightning = new LightningFS(projectId, { wipe: true });
  const gitFs = lightning.promises;
  await git.init({ fs: lightning, dir: '/', defaultBranch: 'main' });
  await gitFs.writeFile('/.gitignore', GITIGNORE_TEXT, 'utf8');
  const manager = new ProjectManager();
  await copyTree(
    gitFs, '/.git',
    (path, bytes) => manager.writeFile(folderHandle, path, bytes),
    (path) => manager.createFolder(folderHandle, path),
    ['.git'],
  );
  await manager.writeFile(folderHandle, ['.gitignore'], GITIGNORE_TEXT);
}
