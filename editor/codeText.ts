// Escaping of author text for the places where the scene compiler writes it, so a name,
// id or value can never end a literal, a comment or a selector early.

/** Text inside a backquoted template literal. */
export function escapeTemplateText(text: string): string {
  return text.replace(/\\/g, '\\\\').replace(/`/g, '\\`').replace(/\$\{/g, '\\${');
}

const NEEDS_JS_ESCAPE = /[\\"\n\r\u2028\u2029]/;

/** A double-quoted JavaScript string literal, quotes included. */
export function jsString(value: unknown): string {
  const text = String(value ?? '');
  // Most names and values need no escape; one scan finds those.
  if (!NEEDS_JS_ESCAPE.test(text)) return `"${text}"`;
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

/**
 * JSON text made safe as a JavaScript object literal: a key "__proto__" is written as a
 * computed key, which makes an own property instead of replacing the object's prototype.
 * In JSON text, a quote before __proto__ that no backslash precedes can only open a key.
 */
export function protoSafeJson(json: string): string {
  return json.replace(/(?<!\\)"__proto__":/g, '["__proto__"]:');
}

/** JSON that is also safe as JavaScript source (line separators escaped, "__proto__" an own key). */
export function jsonCode(value: unknown): string {
  return protoSafeJson((JSON.stringify(value ?? null) ?? 'null').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029'));
}

/**
 * A class or keyframes name as a CSS identifier: characters outside the usual identifier
 * set are escaped, those outside the BMP as whole code points.
 */
export function cssClass(name: string): string {
  return name.replace(/[^A-Za-z0-9_-]/gu, (c) => `\\${c.codePointAt(0)!.toString(16)} `).replace(/^(-?)(\d)/, (_m, dash: string, d: string) => `${dash}\\3${d} `);
}

/**
 * A state name as the part of a class token after "--": a class token cannot hold a blank,
 * so blanks (and "%", to keep every name distinct) are written as "%" and two hex digits.
 * The game's runtime maps the names that scripts pass to setState in the same way.
 */
export function stateToken(name: string): string {
  return name.replace(/[%\t\n\f\r ]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0')}`);
}

/** A number written into CSS: read as a number first, as numbers written into code are. */
export function cssNumber(value: unknown): string {
  return String(Number(value));
}

/** `url(...)` around a quoted CSS string holding the path, so no character of it can end the string. */
export function cssUrl(path: string, quote: '"' | "'" = '"'): string {
  const body = path.replace(/[\\"'\n\r\f]/g, (c) => {
    if (c === '\n') return '\\a ';
    if (c === '\r') return '\\d ';
    if (c === '\f') return '\\c ';
    return c === quote || c === '\\' ? `\\${c}` : c;
  });
  return `url(${quote}${body}${quote})`;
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

/** A key of an object literal; "__proto__" is computed, so that it names an own property. */
export function objectKey(key: string): string {
  if (key === '__proto__') return `[${jsString(key)}]`;
  return isIdentifier(key) ? key : jsString(key);
}
