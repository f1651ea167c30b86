/** Minifies a script; any failure keeps the text as it was. */
export async function minifyScript(text: string, asModule = false): Promise<string> {
  try {
    // Only production builds minify, so terser loads on the first of them, not with the editor.
    const { minify } = await import('terser');
    const result = await minify(text, { compress: true, mangle: true, module: asModule });
    return result.code ? result.code : text;
  } catch (e) {
    console.warn('[BuildManager] minify failed, keeping the script as written:', (e as Error).message);
    return text;
  }
}

const TIGHT_BEFORE = new Set(['{', '}', ';', ',', '>', '~', '+']);
const TIGHT_AFTER = new Set(['{', '}', ':', ';', ',', '>', '~', '+']);

/**
 * Removes comments and the white space that cannot change what the CSS means. Strings
 * are kept as written; "+" inside parentheses (calc) keeps its blanks, and a blank
 * before ":" stays, since ".a :hover" and ".a:hover" select different elements.
 */
export function minifyCss(text: string): string {
  const source = text.replace(/\/\*[\s\S]*?\*\//g, '');
  let out = '';
  let depth = 0;
  let pendingSpace = false;
  let lastTight = true;
  for (let i = 0; i < source.length; i++) {
    const c = source[i];
    if (/\s/.test(c)) {
      pendingSpace = true;
      continue;
    }
    const isPlus = c === '+';
    const tightBefore = TIGHT_BEFORE.has(c) && !(isPlus && depth > 0);
    if (pendingSpace && !lastTight && !tightBefore) out += ' ';
    pendingSpace = false;
    if (c === '"' || c === "'") {
      let j = i + 1;
      while (j < source.length && source[j] !== c) j += source[j] === '\\' ? 2 : 1;
      out += source.slice(i, j + 1);
      i = j;
      lastTight = false;
      continue;
    }
    if (c === '(') depth++;
    if (c === ')') depth = Math.max(0, depth - 1);
    out += c;
    lastTight = TIGHT_AFTER.has(c) && !(isPlus && depth > 0);
  }
  return out.trim();
}
