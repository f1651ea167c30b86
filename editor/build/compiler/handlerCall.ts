export interface HandlerCall { name: string; args: string }

const HANDLER_CALL = /^([A-Za-z_$][A-Za-z0-9_$]*)(?:\s*\(([\s\S]*)\))?$/;

/**
 * A scene-script method name, optionally followed by a parenthesised argument text that
 * runs to the end of the string. Anything else gives an empty name (no code is written).
 */
export function parseHandlerCall(handler: unknown): HandlerCall {
  if (typeof handler !== 'string') return { name: '', args: '' };
  const match = HANDLER_CALL.exec(handler.trim());
  if (!match) return { name: '', args: '' };
  return { name: match[1], args: (match[2] ?? '').trim() };
}

/** The argument list of a generated call: the leading values, then the handler's own arguments. */
export function callArgs(handler: HandlerCall, ...leading: string[]): string {
  return [...leading, ...(handler.args ? [handler.args] : [])].join(', ');
}
