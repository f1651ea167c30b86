// A small project held in memory that the editor builds, unseen, when a project opens: the
// first build of a session then finds every step of the road (the page's and the build
// workers' code, the built-in splash pack) already run once, so the author's first Play
// costs what a later one does. It holds one file of each kind a game usually carries and
// a scene per build worker.
import type { BuildSource } from '../buildTypes';
import { MAX_BUILD_WORKERS } from './workers/workerPool';

const encoder = new TextEncoder();

function node(id: string, type: string, props: Record<string, unknown>): Record<string, unknown> {
  return {
    id, name: id, type, visible: true, userSelect: true, x: 10, y: 10, w: 200, h: 60, rotation: 0,
    scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50, opacity: 1, zIndex: 0, props, children: [],
  };
}

function scene(index: number): string {
  const root = {
    ...node('__root__', 'container', index === 0 ? { bgColor: '#000000', scriptRef: 'assets/scripts/start.kvss' } : { script: 'onEnter() {},' }),
    w: 320, h: 180,
    children: [
      node(`text-${index}`, 'text', { content: 'Warm-up', fontSize: 20 }),
      node(`button-${index}`, 'button', { action: 'changeScene', actionTarget: `scene_${(index + 1) % MAX_BUILD_WORKERS}` }),
      node(`image-${index}`, 'image', { src: 'assets/images/dot.png', objectFit: 'contain' }),
    ],
  };
  return JSON.stringify({ version: 1, name: '', description: '', refImage: { path: '' }, root });
}

function projectFiles(): Map<string, string | Uint8Array> {
  const files = new Map<string, string | Uint8Array>();
  const assets: Record<string, object> = {};
  const add = (path: string, type: string, content: string | Uint8Array) => {
    files.set(path, content);
    assets[`warm-up-${Object.keys(assets).length}`] = { path, type, copyToBuild: true, props: {} };
  };
  for (let i = 0; i < MAX_BUILD_WORKERS; i++) add(`assets/scenes/scene_${i}.kvsc`, 'scene', scene(i));
  add('assets/scripts/start.kvss', 'sceneScript', "onEnter() {\n\tlog('start');\n},");
  add('assets/characters/guide.kvch', 'character', JSON.stringify({ key: 'guide', name: 'Guide', image: 'assets/images/dot.png', variants: {}, properties: {} }));
  add('assets/images/dot.png', 'image', new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  add('assets/fonts/Warm-400.woff2', 'font', new Uint8Array(16));
  add('assets/audio/music/theme.ogg', 'audio', new Uint8Array(64));
  files.set('file-metas.json', JSON.stringify({ version: 1, assets }));
  files.set('project.json', JSON.stringify({ name: 'Warm-up', 'build.startScene': 'scene_0', 'build.splashScreens': [{ builtin: 'korvel', autoAdvanceSeconds: 1 }] }));
  files.set('styles.json', JSON.stringify([{ key: 'base', css: ['color: #ffffff'] }, { key: 'link', css: ['color: #88ccff'], groups: [{ selector: ':hover', css: ['text-decoration: underline'] }] }]));
  files.set('variables.json', JSON.stringify({ visits: 0 }));
  return files;
}

/** The warm-up project as a build reads it. */
export function warmUpProject(): BuildSource {
  const files = projectFiles();
  return {
    readFileBytes: async (path) => {
      const content = files.get(path.join('/'));
      if (content === undefined) return null;
      return typeof content === 'string' ? encoder.encode(content) : content;
    },
  };
}
