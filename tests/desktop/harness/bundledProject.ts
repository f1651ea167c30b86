// The fixture project tests/fixtures/build-project, bundled into the harness page: its
// files by project path, a read-only backend over them, and a copy onto a host folder.
import { fs, path } from '../../../editor/platform';
import type { StorageBackend } from '../../../editor/project/backends';

const PREFIX = '../../fixtures/build-project/';
const urls = import.meta.glob('../../fixtures/build-project/**/*', { query: '?url', import: 'default', eager: true }) as Record<string, string>;

export type ProjectFiles = Map<string, Uint8Array>;

/** Every file of the fixture project by its project path ("assets/scenes/Main Menu.kvsc"). */
export async function fixtureProjectFiles(): Promise<ProjectFiles> {
  const files: ProjectFiles = new Map();
  for (const [key, url] of Object.entries(urls)) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`bundledProject: ${key} answered ${response.status}`);
    files.set(key.slice(PREFIX.length), new Uint8Array(await response.arrayBuffer()));
  }
  if (!files.has('project.json')) throw new Error('bundledProject: the fixture project is not in the bundle');
  return files;
}

/**
 * The files with about `bytes` more of pictures and sounds, registered to be copied into
 * the build. Their bytes are pseudo-random, so the zip cannot shrink them: the game really
 * is that much larger, as one with photographs and recorded audio would be.
 */
export function withFillerAssets(files: ProjectFiles, bytes: number): ProjectFiles {
  const out: ProjectFiles = new Map(files);
  const registry = JSON.parse(new TextDecoder().decode(out.get('file-metas.json'))) as { assets: Record<string, object> };
  const count = 16;
  let seed = 0x2545f491;
  for (let i = 0; i < count; i++) {
    const [folder, type, extension] = i % 4 === 3 ? ['audio/filler', 'audio', 'ogg'] : ['Images/filler', 'image', 'png'];
    const projectPath = `assets/${folder}/filler-${i}.${extension}`;
    const words = new Uint32Array(Math.ceil(bytes / count / 4));
    for (let w = 0; w < words.length; w++) {
      seed ^= seed << 13;
      seed ^= seed >>> 17;
      seed ^= seed << 5;
      words[w] = seed >>> 0;
    }
    out.set(projectPath, new Uint8Array(words.buffer));
    registry.assets[`filler-${i}`] = { path: projectPath, type, copyToBuild: true, props: {} };
  }
  out.set('file-metas.json', new TextEncoder().encode(JSON.stringify(registry)));
  return out;
}

/** The read side of a storage backend over in-memory files, which is all a build reads. */
export function readOnlyBackend(files: ProjectFiles): StorageBackend {
  const get = (projectPath: string[]) => files.get(projectPath.join('/')) ?? null;
  const text = (projectPath: string[]) => {
    const bytes = get(projectPath);
    return bytes ? new TextDecoder().decode(bytes) : null;
  };
  const partial: Partial<StorageBackend> = {
    readFileRaw: async (projectPath) => text(projectPath),
    readFile: async (projectPath) => {
      const raw = text(projectPath);
      return raw === null ? null : JSON.parse(raw);
    },
    readFileBlob: async (projectPath) => {
      const bytes = get(projectPath);
      return bytes ? new Blob([bytes as Uint8Array<ArrayBuffer>]) : null;
    },
    readFileBytes: async (projectPath) => get(projectPath),
  };
  return partial as StorageBackend;
}

/** Writes the files below `folder` through the host's file service. */
export async function copyOntoHost(files: ProjectFiles, folder: string): Promise<void> {
  for (const [projectPath, bytes] of files) {
    const segments = projectPath.split('/');
    if (segments.length > 1) await fs.mkdir(await path.join(folder, ...segments.slice(0, -1)), { recursive: true });
    await fs.writeFile(await path.join(folder, ...segments), bytes);
  }
}
