// Style text that comes from projects (templates, packs, imported stories, scene data) is
// drawn inside the editor's own page. Everything it holds is kept inside one scope: a
// selector cannot reach the editor's elements and a declaration cannot close its rule.

/** Splits at the commas that are not inside brackets, parentheses or quotes. */
export function splitTopLevel(text: string, separator: ',' | ';'): string[] {
  const parts: string[] = [];
  let depth = 0;
  let quote: string | null = null;
  let start = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quote) {
      if (c === '\\') i++;
      else if (c === quote) quote = null;
      continue;
    }
    if (c === '"' || c === "'") quote = c;
    else if (c === '(' || c === '[') depth++;
    else if ((c === ')' || c === ']') && depth > 0) depth--;
    else if (c === separator && depth === 0) {
      parts.push(text.slice(start, i));
      start = i + 1;
    }
  }
  parts.push(text.slice(start));
  return parts;
}

// A brace closes or opens a rule; a comment marker can swallow the text after it, up to a
// marker in some later piece, and so join pieces into a rule that no scope holds.
const BRACES = /[{}]|\/\*|\*\//;
const COMMENT = /\/\*[\s\S]*?\*\//g;

/** True when the piece can stand inside one rule without ending it or reaching another. */
export function isContainedCss(piece: string): boolean {
  return !BRACES.test(piece);
}

/**
 * Each selector of the list prefixed with the scope (`${scope} ${selector}`, or glued to the
 * scope when it starts with "&"); parts holding a brace are dropped. Empty when none is left.
 */
export function scopeSelectorList(selectorList: string, scope: string): string {
  return splitTopLevel(selectorList, ',')
    .map((part) => part.trim())
    .filter((part) => part !== '' && !BRACES.test(part))
    .map((part) => (part.startsWith('&') ? `${scope}${part.slice(1)}` : `${scope} ${part}`))
    .join(', ');
}

/** The declarations of a rule body, without any that holds a brace, each ended by ";". */
export function safeDeclarations(body: string): string {
  return splitTopLevel(body, ';')
    .map((declaration) => declaration.trim())
    .filter((declaration) => declaration !== '' && !BRACES.test(declaration))
    .map((declaration) => `${declaration};`)
    .join(' ');
}

/**
 * A keyframes body as written, without its comments, when its braces pair up and no comment
 * is left open; else null.
 */
export function balancedBody(body: string): string | null {
  const text = body.replace(COMMENT, ' ');
  if (/\/\*|\*\//.test(text)) return null;
  let depth = 0;
  for (const c of text) {
    if (c === '{') depth++;
    else if (c === '}' && --depth < 0) return null;
  }
  return depth === 0 ? text : null;
}

/**
 * Each selector of the list glued directly onto the scope (`${scope}${selector}`), for
 * pseudo-classes and pseudo-elements of the scoped element itself. The first part keeps its
 * leading space, so " .child" still names a descendant. Empty when no part is left.
 */
export function gluedSelectorList(selectorList: string, scope: string): string {
  return splitTopLevel(selectorList, ',')
    .map((part, i) => (i === 0 ? part.trimEnd() : part.trim()))
    .filter((part) => part.trim() !== '' && !BRACES.test(part))
    .map((part) => `${scope}${part}`)
    .join(', ');
}

/** One rule inside the scope, or the empty string when nothing of it may be drawn. */
export function scopedRule(scope: string, selectorList: string, body: string): string {
  const selector = scopeSelectorList(selectorList, scope);
  if (!selector) return '';
  return `${selector} { ${safeDeclarations(body)} }`;
}

/** A keyframes block with a name reduced to an identifier, or nothing for an unbalanced body. */
export function safeKeyframes(name: string, body: string): string {
  const ident = name.replace(/[^A-Za-z0-9_-]/g, '');
  const kept = balancedBody(body);
  return ident && kept !== null ? `@keyframes ${ident} { ${kept} }` : '';
}

/** Puts style text into a style element as text, never as markup. */
export function setStyleText(element: HTMLStyleElement, css: string): void {
  element.textContent = css;
}

/** A font family as it goes into a web-font query string. */
export function fontFamilyQuery(family: string): string {
  return encodeURIComponent(family.trim()).replace(/%20/g, '+');
}
