import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import { prepareDownload } from './projectDownload';
import { ProjectManager } from '../backends/projectManager';
import { MemoryDirectoryHandle } from '../testing/memoryDirectoryHandle';

async function project(): Promise<{ manager: ProjectManager; handle: FileSystemDirectoryHandle }> {
  const manager = new ProjectManager();
  const handle = new MemoryDirectoryHandle('Game').asHandle();
  await manager.writeFile(handle, ['project.json'], { name: 'Game' });
  await manager.writeFile(handle, ['.git', 'HEAD'], 'ref: refs/heads/main\n');
  await manager.writeFile(handle, ['assets', 'images', 'hero.png'], new Uint8Array([137, 80]));
  await manager.writeFile(handle, ['assets', 'ui', 'box.png'], new Uint8Array([1]));
  await manager.writeFile(handle, ['assets', 'ui', 'deep', 'a.txt'], 'a');
  return { manager, handle };
}

async function entryNames(blob: Blob): Promise<string[]> {
  const zip = await JSZip.loadAsync(await blob.arrayBuffer());
  return Object.values(zip.files).filter((file) => !file.dir).map((file) => file.name).sort();
}

describe('downloads of project files', () => {
  it('packs the whole project, dot files included, when the root is selected', async () => {
    const { manager, handle } = await project();
    const prepared = await prepareDownload(manager.downloadSource(handle), [[]], 'My Game', 'korvel');
    expect(prepared?.fileName).toBe('My Game.korvel');
    expect(await entryNames(prepared!.blob)).toEqual(['.git/HEAD', 'assets/images/hero.png', 'assets/ui/box.png', 'assets/ui/deep/a.txt', 'project.json']);
  });

  it('hands one file over as it is', async () => {
    const { manager, handle } = await project();
    const prepared = await prepareDownload(manager.downloadSource(handle), [['assets', 'images', 'hero.png']], 'Game');
    expect(prepared?.fileName).toBe('hero.png');
    expect(Array.from(new Uint8Array(await prepared!.blob.arrayBuffer()))).toEqual([137, 80]);
  });

  it('zips a selection with files under their names and folders under theirs', async () => {
    const { manager, handle } = await project();
    const prepared = await prepareDownload(manager.downloadSource(handle), [['assets', 'images', 'hero.png'], ['assets', 'ui']], 'Game');
    expect(prepared?.fileName).toBe('Game.zip');
    expect(await entryNames(prepared!.blob)).toEqual(['hero.png', 'ui/box.png', 'ui/deep/a.txt']);
  });

  it('hands nothing over for an empty selection', async () => {
    const { manager, handle } = await project();
    expect(await prepareDownload(manager.downloadSource(handle), [])).toBeNull();
  });
});
