// One scene of a build, from its file's bytes to its script: parsed, its shared script
// put in, checked against the modules the build leaves out, compiled. It needs nothing
// of the page, so the build workers compile scenes side by side.
import { parseSceneFile } from '../../scene/sceneFile';
import type { SceneNode } from '../../scene/sceneTypes';
import { walkTree } from '../../scene/sceneTree';
import { normalizeSegment } from './assetManifest';
import type { CompilerTextStyle } from '../compiler';
import { compileScene } from '../compiler';

export interface SceneJob {
  fileName: string;
  sceneKey: string;
  bytes: Uint8Array;
  /** Shared scene scripts by their path in the game ("assets/scripts/intro.js"). */
  scripts: ReadonlyMap<string, string>;
  styles: CompilerTextStyle[];
  with3d: boolean;
  withSpine: boolean;
}

/** The warnings come in the order the build logs them; `error` is set when the scene fails. */
export type CompiledScene = { warnings: string[]; text: string } | { warnings: string[]; error: string };

function countNodes(root: SceneNode, test: (node: SceneNode) => boolean): number {
  let count = 0;
  walkTree(root, (node) => { if (test(node)) count++; });
  return count;
}

export function compileSceneJob(job: SceneJob): CompiledScene {
  const warnings: string[] = [];
  try {
    const parsed = parseSceneFile(new TextDecoder().decode(job.bytes));
    if (!parsed.ok) throw new Error(parsed.error);
    const root = parsed.file.root;
    const scriptRef = root.props.scriptRef;
    if (typeof scriptRef === 'string' && scriptRef !== '') {
      const normalised = scriptRef.split('/').map(normalizeSegment).join('/');
      const script = job.scripts.get(normalised);
      if (script === undefined) warnings.push(`${job.fileName} - shared script "${scriptRef}" not found, using empty script`);
      root.props.script = script ?? '';
    }
    if (!job.with3d) {
      const count = countNodes(root, (n) => n.type === 'scene3d' && !!n.props?.scene3dPath);
      if (count > 0) warnings.push(`${job.fileName} - references ${count} 3D sub-scene(s) but the 3D module is disabled; they will not render in this build.`);
    }
    if (!job.withSpine) {
      const count = countNodes(root, (n) => n.type === 'spine' && !!n.props?.spineSkeletonPath && !!n.props?.spineAtlasPath);
      if (count > 0) warnings.push(`${job.fileName} - references ${count} Spine character(s) but the Spine module is disabled; they will not render in this build.`);
    }
    return { warnings, text: compileScene(root, job.sceneKey, job.styles, job.with3d, job.withSpine) };
  } catch (e) {
    return { warnings, error: e instanceof Error ? e.message : String(e) };
  }
}
