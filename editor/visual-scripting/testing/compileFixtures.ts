// Compiling one node in the smallest graph that runs it, for tables of compile forms.
import { compileScriptGraph } from '../compiler/compileScriptGraph';
import type { ScriptGraphNodeData } from '../graph/scriptGraphTypes';
import { enterChain, graphBuilder } from './graphBuilder';

/** The body of the onEnter method a graph compiles to, with its one level of indentation removed. */
export function enterBody(text: string): string {
  const match = /async onEnter\(\) \{\n([\s\S]*?)\n\},\n/.exec(text);
  if (!match) throw new Error(`no onEnter method in:\n${text}`);
  return match[1].split('\n').map((line) => line.replace(/^\t/, '')).join('\n');
}

/** What a statement node compiles to, run from On Enter. */
export function statementForm(type: string, data: Partial<ScriptGraphNodeData> = {}): string {
  return enterBody(compileScriptGraph(enterChain((g) => [g.node(type, data)])));
}

/** The expression a data node's output compiles to, read by a Log node. */
export function expressionForm(type: string, output: string, data: Partial<ScriptGraphNodeData> = {}): string {
  const g = graphBuilder();
  const enter = g.node('onEnter');
  const log = g.node('utilLog');
  const source = g.node(type, data);
  g.exec(enter, log);
  g.data(source, output, log, 'message');
  const body = enterBody(compileScriptGraph(g.graph));
  const match = /^log\(([\s\S]*)\);$/.exec(body);
  if (!match) throw new Error(`not a log statement: ${body}`);
  return match[1];
}
