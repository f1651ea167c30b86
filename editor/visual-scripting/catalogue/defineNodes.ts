// Builds catalogue entries from compact rows: a type's label, description, ports and compiler.
import type { ScriptGraphNode, ScriptPort } from '../graph/scriptGraphTypes';
import { resolveDataInput, statement } from '../compiler/chainCompiler';
import type { ScriptCompileContext, ScriptNodeCompiler } from '../compiler/compileContext';
import type { ScriptNodeCategory, ScriptNodeEntry, ScriptNodeSpec } from './scriptNodeTypes';

export interface NodeRow extends Partial<Omit<ScriptNodeSpec, 'type' | 'label' | 'category' | 'description'>> {
  type: string;
  label: string;
  description: string;
  compile?: ScriptNodeCompiler;
}

/** Exec ports of a statement node: one input, one output "out". */
export const STATEMENT: { execIn: boolean; execOut: string[] } = { execIn: true, execOut: ['out'] };

export function defineNodes(category: ScriptNodeCategory, rows: readonly NodeRow[]): ScriptNodeEntry[] {
  return rows.map(({ compile, ...row }) => ({
    spec: {
      category,
      execIn: false,
      ...row,
      execOut: [...(row.execOut ?? [])],
      dataIn: row.dataIn ?? [],
      dataOut: row.dataOut ?? [],
    },
    compiler: compile,
  }));
}

type Inputs = (portId: string) => string;

/** A statement built from the node's inputs, followed by the chain wired to "out". */
export function exec(build: (input: Inputs, node: ScriptGraphNode, context: ScriptCompileContext) => string | string[]): ScriptNodeCompiler {
  return {
    compileExec: (node, context) => {
      const lines = build((portId) => resolveDataInput(context, node, portId), node, context);
      return statement(context, node, ...(Array.isArray(lines) ? lines : [lines]));
    },
  };
}

/** An expression built from the node's inputs. */
export function data(build: (input: Inputs, node: ScriptGraphNode, context: ScriptCompileContext, outputId: string) => string | undefined): ScriptNodeCompiler {
  return { compileData: (node, outputId, context) => build((portId) => resolveDataInput(context, node, portId), node, context, outputId) };
}

/** A call whose arguments are the inputs in the order given. */
export function callArgs(input: Inputs, ports: readonly ScriptPort[]): string {
  return ports.map((port) => input(port.id)).join(', ');
}
