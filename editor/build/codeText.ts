// Escaping of author text for the places where the scene compiler writes it, so a name,
// id or value can never end a literal, a comment or a selector early.

/** Text inside a backquoted template literal. */
export function escapeTemplateText(text: string): string {
  return text.replace(/\\/g, '\\\\').replace(/`/g, '\\`').replace(/\$\{/g, '\\${');
}

/** A double-quoted JavaScript string literal, quotes included. */
export function jsString(value: unknown): string {
  const text = String(value ?? '');
  return `"${text
    .replace(/\\/g, '\\\\')
    .replace(/"/g, '\\"')
    .replace(/\n/g, '\\n')
    .replace(/\r/g, '\\r')
    .replace(/\u2028/g, '\\u2028')
    .replace(/\u2029/g, '\\u2029')}"`;
}

/** Text for a line comment: line terminators would end it and turn the rest into code. */
export function commentText(text: unknown): string {
  return String(text ?? '').replace(/[\r\n\u2028\u2029]+/g, ' ');
}

/** JSON that is also safe as JavaScript source (line separators escaped). */
export function jsonCode(value: unknown): string {
  return (JSON.stringify(value ?? null) ?? 'null').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

/** A class name as a CSS selector part: characters outside the usual identifier set are escaped. */
export function cssClass(name: string): string {
  return name.replace(/[^A-Za-z0-9_-]/g, (c) => `\\${c.codePointAt(0)!.toString(16)} `).replace(/^(-?)(\d)/, (_m, dash: string, d: string) => `${dash}\\3${d} `);
}

const RESERVED = new Set(('break case catch class const continue debugger default delete do else enum export extends false finally for ' +
  'function if import in instanceof new null return super switch this throw true try typeof var void while with yield let static ' +
  'implements interface package private protected public await arguments eval undefined NaN Infinity').split(' '));

export function isIdentifier(name: string): boolean {
  return /^[A-Za-z_$][A-Za-z0-9_$]*$/.test(name) && !RESERVED.has(name);
}

/** The identifier-safe form of a node id: every other character becomes "_". */
export function identifierSafe(id: string): string {
  return id.replace(/[^A-Za-z0-9_$]/g, '_');
}

/** A member access on an object expression, dotted when the key allows it. */
export function memberAccess(object: string, key: string): string {
  return isIdentifier(key) ? `${object}.${key}` : `${object}[${jsString(key)}]`;
}

/** A key of an object literal. */
export function objectKey(key: string): string {
  return isIdentifier(key) ? key : jsString(key);
}
