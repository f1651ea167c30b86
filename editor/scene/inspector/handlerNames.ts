// Handler strings as the inspector's fields take them: the method name they call, the
// typing filters of handler fields, and whether a scene script already defines the method.

/** The method that a handler string names: its leading run of letters, digits and "_". */
export function handlerFunctionName(handler: string): string {
  return /^\w*/.exec(handler)?.[0] ?? '';
}

interface KeyLike { key: string; ctrlKey?: boolean; metaKey?: boolean; altKey?: boolean }

/** False for a typed character that a handler field refuses. */
export function handlerKeyFilter(event: KeyLike): boolean {
  if (event.key.length !== 1 || event.ctrlKey || event.metaKey || event.altKey) return true;
  return /[A-Za-z0-9_() ]/.test(event.key);
}

/** A handler field's value as kept: runs of white space become "_", other characters go. */
export function sanitizeHandlerInput(text: string): string {
  return text.replace(/\s+/g, '_').replace(/[^A-Za-z0-9_()]/g, '');
}

const escapeRegExp = (text: string) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

/**
 * Whether the script text defines the method: as a shorthand method, which may be async, a
 * generator or an accessor, or as a property with a colon. A call of it does not count, nor
 * a longer name ending in it. The empty name counts as defined.
 */
export function scriptDefinesHandler(script: string, name: string): boolean {
  if (!name) return true;
  const modifiers = '(?:(?:async|get|set)(?:\\s+|(?=\\*)))*\\*?\\s*';
  return new RegExp(`(?:^|[\\n;,{])\\s*${modifiers}${escapeRegExp(name)}\\s*[(:]`).test(script);
}

/** The stub method added for a handler that the script lacks. */
export function handlerStub(name: string): string {
  return `${name}(e) {\n  \n},`;
}

/** The script with the stub after one blank line, or the stub alone for an empty script. */
export function appendToScript(script: string, stub: string): string {
  const kept = script.replace(/\s+$/, '');
  return kept ? `${kept}\n\n${stub}` : stub;
}
