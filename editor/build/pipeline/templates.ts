// The runtime templates and the vendor modules that builds copy, carried as text in
// their own chunk so the editor loads them only when it builds.
import threeModule from '../../../node_modules/three/build/three.module.js?raw';
import threeCore from '../../../node_modules/three/build/three.core.js?raw';
import gltfLoader from '../../../node_modules/three/examples/jsm/loaders/GLTFLoader.js?raw';
import bufferGeometryUtils from '../../../node_modules/three/examples/jsm/utils/BufferGeometryUtils.js?raw';
import skeletonUtils from '../../../node_modules/three/examples/jsm/utils/SkeletonUtils.js?raw';
import spinePlayer from '../../../node_modules/@esotericsoftware/spine-player/dist/esm/spine-player.mjs?raw';

const runtimeFiles = import.meta.glob(['/runtime/*.{html,css,js}', '/runtime/managers/*.js'], {
  query: '?raw', import: 'default', eager: true,
}) as Record<string, string>;

/** Template name (the file's own name) to its text. */
export function loadTemplateTable(): Map<string, string> {
  const table = new Map<string, string>();
  for (const [path, text] of Object.entries(runtimeFiles)) table.set(path.split('/').pop()!, text);
  table.set('three.module.js', threeModule);
  table.set('three.core.js', threeCore);
  table.set('GLTFLoader.js', gltfLoader);
  table.set('BufferGeometryUtils.js', bufferGeometryUtils);
  table.set('SkeletonUtils.js', skeletonUtils);
  table.set('spine-player.mjs', spinePlayer);
  return table;
}
