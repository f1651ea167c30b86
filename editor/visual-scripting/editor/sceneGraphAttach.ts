// Puts a well-formed script graph on a scene root without touching one that already is,
// so that showing the graph view of a scene leaves an unchanged scene unchanged.
import type { SceneNode } from '../../scene/sceneTypes';
import { ensureScriptGraph, repairScriptGraph } from '../graph/ensureScriptGraph';

export function attachWellFormedGraph(root: Pick<SceneNode, 'props'>): void {
  const current = root.props.scriptGraph;
  if (current !== undefined) {
    const before = JSON.stringify(current);
    if (JSON.stringify(repairScriptGraph(JSON.parse(before))) === before) return;
  }
  ensureScriptGraph(root);
}
