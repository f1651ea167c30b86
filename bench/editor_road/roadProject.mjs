// The project archive the road imports: a project.json and one 2D scene of N nodes, the scene
// the scene editor's benchmark opens (text, image and button nodes, and containers of four
// texts, each with a line of CSS), so the two benchmarks' figures are of the same scene.
import JSZip from 'jszip';
import { sceneText } from '../scene_editor/benchScene.mjs';

export const SCENE_FILE = 'bench.kvsc';
/** The first text of the scene, the one the road edits. */
export const TEXT_ID = 'tex-0';
/** The name of the project of `count` nodes, as the hub lists it. */
export const projectName = (count) => `Road ${count}`;

/** A ".korvel" archive of the project of `count` nodes, as an author's export makes one. */
export function projectArchive(count) {
  const zip = new JSZip();
  zip.file('project.json', JSON.stringify({ name: projectName(count), id: `road${count}`, 'display.width': 1280, 'display.height': 720 }, null, 2));
  zip.file(`assets/scenes/${SCENE_FILE}`, sceneText(count));
  return zip.generateAsync({ type: 'nodebuffer', compression: 'DEFLATE' });
}
