// The project archive the road imports: a project.json and one 2D scene of N nodes, the scene
// the scene editor's benchmark opens (text, image and button nodes, and containers of four
// texts, each with a line of CSS), so the two benchmarks' figures are of the same scene.
import JSZip from 'jszip';

export const SCENE_FILE = 'bench.kvsc';
/** The first text of the scene, the one the road edits. */
export const TEXT_ID = 'tex-0';
const TYPES = ['text', 'image', 'container', 'button'];

function node(type, id, i, children = []) {
  const props = { css: [`border-radius: ${i % 7}px`] };
  if (type === 'text') Object.assign(props, { content: `Line ${i} of the tale`, fontSize: 14 + (i % 5) });
  return {
    id, name: `${type} ${i}`, type, visible: true, userSelect: true,
    x: (i % 60) * 21, y: Math.floor(i / 60) * 14, w: 80, h: 24, rotation: 0, opacity: 1, zIndex: 0, props, children,
  };
}

/** The scene file's text: N nodes, containers of four children each, the rest of the types side by side. */
export function sceneText(count) {
  const children = [];
  let made = 0;
  while (made < count) {
    const type = TYPES[made % TYPES.length];
    if (type === 'container' && made + 5 <= count) {
      const inner = [0, 1, 2, 3].map((k) => node('text', `tex-${made + 1 + k}`, made + 1 + k));
      children.push(node('container', `con-${made}`, made, inner));
      made += 5;
    } else {
      children.push(node(type === 'container' ? 'text' : type, `${type.slice(0, 3)}-${made}`, made));
      made += 1;
    }
  }
  const root = { id: '__root__', name: 'Scene', type: 'container', visible: true, userSelect: true, x: 0, y: 0, w: 1280, h: 720, rotation: 0, opacity: 1, zIndex: 0, props: {}, children };
  return JSON.stringify({ version: 1, name: 'bench', description: '', root }, null, 2);
}

/** The name of the project of `count` nodes, as the hub lists it. */
export const projectName = (count) => `Road ${count}`;

/** A ".korvel" archive of the project of `count` nodes, as an author's export makes one. */
export function projectArchive(count) {
  const zip = new JSZip();
  zip.file('project.json', JSON.stringify({ name: projectName(count), id: `road${count}`, 'display.width': 1280, 'display.height': 720 }, null, 2));
  zip.file(`assets/scenes/${SCENE_FILE}`, sceneText(count));
  return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}
