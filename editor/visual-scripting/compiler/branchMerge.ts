// Where the arms of a Branch meet again. When both arms lead on to the same node, that node
// and what follows it is compiled once after the if block instead of once in each arm, so a
// run of if/else steps grows the text by their sum, not by doubling at every step.
import type { ScriptCompileContext } from './compileContext';
import { execOutHandle } from '../graph/scriptGraphTypes';

const ARM_OUTPUTS: Readonly<Record<string, readonly string[]>> = { branch: ['True', 'False'] };
const AFTER_OUTPUT: Readonly<Record<string, string>> = { loop: 'Completed', forEach: 'Completed' };
// Chains through these end there: what their outputs lead to runs elsewhere or not at all.
const CHAIN_ENDS = new Set(['return', 'sequence']);

// One compile asks for the merge of the same Branch many times; the graph does not change meanwhile.
const merges = new WeakMap<ScriptCompileContext, Map<string, string | undefined>>();

function target(context: ScriptCompileContext, nodeId: string, output: string): string | undefined {
  const handle = execOutHandle(output);
  return context.graph.edges.find((edge) => edge.source === nodeId && edge.sourceHandle === handle)?.target;
}

/** The node a chain goes on with after this node's own part has run. */
function continuation(context: ScriptCompileContext, id: string, active: Set<string>): string | undefined {
  const node = context.graph.nodes.find((candidate) => candidate.id === id);
  if (!node) return undefined;
  const type = node.data.nodeType;
  if (CHAIN_ENDS.has(type)) return undefined;
  if (type === 'registerRevealEvent' && node.data.eventName) return undefined;
  if (ARM_OUTPUTS[type]) return branchMerge(context, id, active);
  return target(context, id, AFTER_OUTPUT[type] ?? 'out');
}

function walk(context: ScriptCompileContext, start: string | undefined, active: Set<string>): string[] {
  const path: string[] = [];
  for (let id = start; id !== undefined && !path.includes(id) && !active.has(id); id = continuation(context, id, active)) {
    path.push(id);
  }
  return path;
}

function branchMerge(context: ScriptCompileContext, branchId: string, active: Set<string>): string | undefined {
  let known = merges.get(context);
  if (!known) merges.set(context, (known = new Map()));
  if (known.has(branchId)) return known.get(branchId);
  // A Branch met again while its own merge is sought sits on a loop of wires: no merge there.
  if (active.has(branchId)) return undefined;
  active.add(branchId);
  try {
    const node = context.graph.nodes.find((candidate) => candidate.id === branchId);
    const starts = (ARM_OUTPUTS[node?.data.nodeType ?? ''] ?? []).map((output) => target(context, branchId, output));
    let merge: string | undefined;
    if (starts.length >= 2 && starts.every((start) => start !== undefined)) {
      const [first, ...others] = starts.map((start) => walk(context, start, active));
      merge = first.find((id) => others.every((path) => path.includes(id)));
    }
    known.set(branchId, merge);
    return merge;
  } finally {
    active.delete(branchId);
  }
}

/** The first node that both arms of the Branch reach on their way, or undefined when they never meet. */
export function findBranchMerge(context: ScriptCompileContext, branchId: string): string | undefined {
  return branchMerge(context, branchId, new Set(context.execPath.filter((id) => id !== branchId)));
}
