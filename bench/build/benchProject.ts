// The benchmark project and the JSZip baseline, for the benchmark pages.
import JSZip from 'jszip';

export { readOnlyBackend as memoryBackend, type ProjectFiles } from '../../tests/desktop/harness/bundledProject';
import type { ProjectFiles } from '../../tests/desktop/harness/bundledProject';

export interface ProjectShape {
  scenes: number;
  nodes: number;
}

const encoder = new TextEncoder();
const json = (value: unknown) => encoder.encode(JSON.stringify(value, null, 2));

// A mix of the node kinds scenes are mostly made of, with the props that make the
// compiler write handlers, states and text styles.
function sceneNode(scene: number, index: number): object {
  const id = `n${scene}-${index}`;
  const base = {
    id, name: `Node ${index}`, visible: index % 17 !== 0, userSelect: true,
    x: (index * 13) % 1200, y: (index * 29) % 700, w: 120, h: 40, rotation: index % 5 === 0 ? 5 : 0,
    scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50, opacity: 1, zIndex: 0, children: [],
  };
  switch (index % 5) {
    case 0: return { ...base, type: 'text', props: { content: `Line ${index} of scene ${scene}`, fontSize: 18, color: '#eeeeee', styleKey: 'body' } };
    case 1: return { ...base, type: 'image', props: { src: 'assets/Images/Tile.PNG', objectFit: 'contain', referenceable: true } };
    case 2: return { ...base, type: 'button', props: { action: 'runAction', actionTarget: `pick(${index})`, src: 'assets/Images/Tile.PNG' } };
    case 3: return { ...base, type: 'container', props: { background: '#223344', states: [{ name: 'on', css: ['background: #446688'] }], events: [{ event: 'click', handler: `touch(${index})` }] } };
    default: return { ...base, type: 'text', props: { content: `Caption ${index}`, css: ['text-shadow: 0 1px 2px #000'] } };
  }
}

function sceneFile(scene: number, nodes: number): object {
  return {
    version: 1, name: '', description: '', refImage: { path: '' },
    root: {
      id: '__root__', name: 'Scene', type: 'container', visible: true, userSelect: true,
      x: 0, y: 0, w: 1280, h: 720, rotation: 0, opacity: 1, zIndex: 0,
      props: {
        bgColor: '#101820',
        music: scene % 10 === 0 ? 'assets/audio/Theme.wav' : '',
        script: `onStart() {\n\tlog('scene ${scene}');\n},\npick(n) {\n\tthis.state.last = n;\n},\ntouch(n) {\n\tthis.dom.root.dataset.touched = String(n);\n},\nstate: { last: 0 },`,
      },
      children: Array.from({ length: nodes }, (_, i) => sceneNode(scene, i)),
    },
  };
}

/** The generated project: scenes, one picture they share, settings and a text style. */
export function generateProject({ scenes, nodes }: ProjectShape): ProjectFiles {
  const files: ProjectFiles = new Map();
  const assets: Record<string, object> = {};
  const add = (path: string, bytes: Uint8Array, type: string) => {
    files.set(path, bytes);
    assets[`30000000-0000-4000-8000-${String(Object.keys(assets).length).padStart(12, '0')}`] = { path, type, copyToBuild: true, props: {} };
  };
  for (let s = 0; s < scenes; s++) add(`assets/scenes/Scene ${String(s).padStart(3, '0')}.kvsc`, json(sceneFile(s, nodes)), 'scene');
  // Incompressible bytes, so the archive does some real work on binary assets too.
  const picture = new Uint8Array(64 * 1024);
  for (let i = 0; i < picture.length; i++) picture[i] = (i * 2654435761) >>> 24;
  add('assets/Images/Tile.PNG', picture, 'image');
  files.set('file-metas.json', json({ version: 1, assets }));
  files.set('project.json', json({ name: 'Bench', 'display.width': 1280, 'display.height': 720, 'build.startScene': 'Scene 000' }));
  files.set('styles.json', json([{ key: 'body', font: 'Inter', css: ['line-height: 1.4'] }]));
  files.set('variables.json', json({ score: 0 }));
  return files;
}

export interface ArchivedFile {
  name: string;
  dir: boolean;
  mode: number | string | null;
  data: Uint8Array | null;
}

export async function archivedFiles(zipBlob: Blob): Promise<ArchivedFile[]> {
  const zip = await JSZip.loadAsync(await zipBlob.arrayBuffer());
  const out: ArchivedFile[] = [];
  for (const entry of Object.values(zip.files)) {
    out.push({ name: entry.name, dir: entry.dir, mode: entry.unixPermissions, data: entry.dir ? null : await entry.async('uint8array') });
  }
  return out;
}

/** JSZip alone: the same entries, in the same order, DEFLATE level 6 with Unix modes. */
export async function timeZipOnly(files: ArchivedFile[]): Promise<number> {
  const start = performance.now();
  const zip = new JSZip();
  for (const f of files) {
    if (f.dir) zip.file(f.name, null, { dir: true, unixPermissions: f.mode ?? undefined, createFolders: false });
    else zip.file(f.name, f.data!, { unixPermissions: f.mode ?? undefined, createFolders: false });
  }
  await zip.generateAsync({ type: 'blob', compression: 'DEFLATE', compressionOptions: { level: 6 }, platform: 'UNIX' });
  return performance.now() - start;
}

export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
