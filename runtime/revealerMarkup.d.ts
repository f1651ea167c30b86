import type { ExpressionScope } from './revealerExpression.js';

export { evaluate } from './revealerExpression.js';
export type { ExpressionScope } from './revealerExpression.js';

export interface RevealerTag {
  tag: string;
  isClosing: boolean;
  payload: string[];
}

export type LogicBlock =
  | { kind: 'set'; varName: string; expr: string }
  | { kind: 'print'; expr: string; fallback?: string; cap?: string }
  | { kind: 'log'; expr: string }
  | { kind: 'if'; condition: string; body: string; elseBody?: string }
  | { kind: 'for'; varName: string; iterExpr: string; body: string };

export type RevealerToken =
  | { type: 'word'; value: string }
  | { type: 'space'; value: string }
  | { type: 'tag'; value: RevealerTag }
  | { type: 'action'; value: string }
  | { type: 'logic'; value: LogicBlock }
  | { type: 'comment'; value: string };

export interface RevealerAction {
  name: string;
  args: string[];
  kwargs: Record<string, string>;
}

/** What logic expansion reads and writes beyond the local variables. */
export interface LogicHost {
  /** A variable the locals lack; undefined when unknown. Must not create it. */
  lookup(name: string): unknown;
  /** A set block. */
  assign(name: string, value: unknown): void;
  /** A log block. */
  log(value: unknown): void;
  warn(...args: unknown[]): void;
}

export function tokenise(source: string): RevealerToken[];
export function extractBraceBlock(text: string, start: number): { inner: string; end: number };
export function splitArgs(text: string): string[];
export function matchCall(text: string, name: string): string | null;
export function parseAction(raw: string): RevealerAction;
export function parseLogicBlock(inner: string, elseInner?: string): LogicBlock | null;
export const MAX_LOOP_ITERATIONS: number;
export const MAX_LOGIC_DEPTH: number;
export function resolveIterable(iterExpr: string, scope: ExpressionScope): Iterable<unknown>;
export function processLogic(tokens: RevealerToken[], locals: Record<string, unknown>, host: LogicHost): RevealerToken[];
