// The script graph of a scene root as the editor sees it. A well-formed graph is left as it
// is and a broken one is repaired; a scene without one gets an empty graph that joins the
// root only once the author puts something in it, so looking at the graph view of a scene
// never marks it changed.
import { computed, ref, watch, type ComputedRef } from 'vue';
import type { SceneNode } from '../../scene/sceneTypes';
import { ensureScriptGraph, repairScriptGraph } from '../graph/ensureScriptGraph';
import type { ScriptGraph } from '../graph/scriptGraphTypes';

export function attachWellFormedGraph(root: Pick<SceneNode, 'props'>): void {
  const current = root.props.scriptGraph;
  if (current === undefined) return;
  const before = JSON.stringify(current);
  if (JSON.stringify(repairScriptGraph(JSON.parse(before))) !== before) ensureScriptGraph(root);
}

const isEmpty = (graph: ScriptGraph) => graph.nodes.length === 0 && graph.edges.length === 0 && graph.groups.length === 0;

export function useSceneScriptGraph(root: () => Pick<SceneNode, 'props'>): ComputedRef<ScriptGraph> {
  const emptyGraph = (): ScriptGraph => ({ nodes: [], edges: [], groups: [] });
  const pending = ref<ScriptGraph>(emptyGraph());
  watch(() => root().props.scriptGraph, () => attachWellFormedGraph(root()), { immediate: true, flush: 'sync' });
  watch(pending, (graph) => {
    if (root().props.scriptGraph !== undefined || isEmpty(graph)) return;
    root().props.scriptGraph = graph;
    pending.value = emptyGraph();
  }, { deep: true, flush: 'sync' });
  return computed(() => (root().props.scriptGraph as ScriptGraph | undefined) ?? pending.value);
}
