// The graph view of a scene changes the scene only when the graph is edited or was broken.
import { describe, expect, it } from 'vitest';
import { effectScope, reactive, toRaw } from 'vue';
import { addScriptNode } from './graphEdits';
import { useSceneScriptGraph } from './sceneGraphAttach';

function open(props: Record<string, unknown>) {
  const root = reactive({ props });
  const graph = effectScope().run(() => useSceneScriptGraph(() => root))!;
  return { root, graph };
}

describe('useSceneScriptGraph', () => {
  it('leaves a scene without a graph untouched until a node is added, then keeps the graph on the root', () => {
    const { root, graph } = open({ script: '' });
    expect(graph.value).toEqual({ nodes: [], edges: [], groups: [] });
    expect('scriptGraph' in root.props).toBe(false);
    addScriptNode(graph.value, 'onEnter', { x: 100, y: 100 });
    expect((root.props.scriptGraph as { nodes: unknown[] }).nodes).toHaveLength(1);
    expect(graph.value).toBe(root.props.scriptGraph);
  });

  it('keeps a well-formed graph as it is and repairs a broken one', () => {
    const wellFormed = { nodes: [], edges: [], groups: [] };
    const kept = open({ scriptGraph: wellFormed });
    expect(kept.graph.value).toEqual(wellFormed);
    // Not even rebuilt with equal lists: a rebuilt list would mark the scene changed.
    expect(toRaw((kept.root.props.scriptGraph as typeof wellFormed).nodes)).toBe(wellFormed.nodes);
    const broken = open({ scriptGraph: { nodes: [], edges: 'lost' } });
    expect(broken.root.props.scriptGraph).toEqual({ nodes: [], edges: [], groups: [] });
  });
});
