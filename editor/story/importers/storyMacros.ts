// The macros of the two common Twine story formats, as far as an import needs them: where
// one ends, and which passage it names when it names one with literal text. SugarCube
// writes "<<name arguments>>" (and "<</name>>" to close a container); Harlowe writes
// "(name: arguments)". Everything else a macro does belongs to that format's engine.

export type MacroSyntax = 'sugarcube' | 'harlowe';

/**
 * The macro syntaxes a story of the named format uses. A story that names no format may
 * be of either; one of another named format (Snowman, Chapbook …) uses neither.
 */
export function macroSyntaxesOf(format: string | null | undefined): MacroSyntax[] {
  const name = (format ?? '').trim().toLowerCase();
  if (name === '') return ['sugarcube', 'harlowe'];
  if (name.startsWith('sugarcube')) return ['sugarcube'];
  if (name.startsWith('harlowe')) return ['harlowe'];
  return [];
}

/** A link that a macro makes: its shown text and the passage name it leads to. */
export interface MacroLink {
  text: string;
  target: string;
  /** A link the reader clicks, or a jump made at once. */
  kind: 'click' | 'jump';
}

export interface ReadMacro {
  /** The index just past the macro. */
  end: number;
  /** The links the macro names with literal text; empty for every other macro. */
  links: MacroLink[];
}

/** The inside of a Twine "[[...]]" link as its target and shown text. */
export function readTwineLinkInside(inside: string): { target: string; text: string } {
  const arrow = inside.lastIndexOf('->');
  if (arrow >= 0) return { target: inside.slice(arrow + 2).trim(), text: inside.slice(0, arrow).trim() };
  const back = inside.indexOf('<-');
  if (back >= 0) return { target: inside.slice(0, back).trim(), text: inside.slice(back + 2).trim() };
  const bar = inside.lastIndexOf('|');
  if (bar >= 0) return { target: inside.slice(bar + 1).trim(), text: inside.slice(0, bar).trim() };
  return { target: inside.trim(), text: inside.trim() };
}

/** A Twine link at `at`: "[[", an inside without "]" that does not open with "[", "]]". */
const TWINE_LINK_AT = /\[\[(?!\[)([^\]]*)\]\]/y;

/** The Twine link starting at `at`, or null. */
export function twineLinkAt(text: string, at: number): { inside: string; end: number } | null {
  TWINE_LINK_AT.lastIndex = at;
  const match = TWINE_LINK_AT.exec(text);
  return match ? { inside: match[1], end: at + match[0].length } : null;
}

/** The end of the quoted string opening at `at` (a backslash escapes the next character), or -1. */
function stringEnd(text: string, at: number): number {
  const quote = text[at];
  for (let index = at + 1; index < text.length; index += 1) {
    if (text[index] === '\\') index += 1;
    else if (text[index] === quote) return index + 1;
  }
  return -1;
}

/** One argument of a macro: a string literal (its value), a Twine link, or anything else. */
type MacroArgument = { kind: 'string'; value: string } | { kind: 'link'; inside: string } | { kind: 'other' };

const unquote = (literal: string) => literal.slice(1, -1).replace(/\\(.)/g, '$1');

/** Splits SugarCube arguments at white space outside strings and links. */
function sugarCubeArguments(text: string): MacroArgument[] {
  const found: MacroArgument[] = [];
  let at = 0;
  while (at < text.length) {
    if (/\s/.test(text[at])) {
      at += 1;
      continue;
    }
    const link = twineLinkAt(text, at);
    const space = text.slice(at).search(/\s/);
    let end: number;
    if (link) end = link.end;
    else if (`"'\``.includes(text[at])) end = stringEnd(text, at);
    else end = space < 0 ? text.length : at + space;
    if (end < 0) return [...found, { kind: 'other' }];
    // An argument is literal only when nothing is joined to it ("a"+$b is an expression).
    const whole = end >= text.length || /\s/.test(text[end]);
    if (link && whole) found.push({ kind: 'link', inside: link.inside });
    else if (!link && whole && `"'\``.includes(text[at])) found.push({ kind: 'string', value: unquote(text.slice(at, end)) });
    else found.push({ kind: 'other' });
    at = end;
  }
  return found;
}

/** The end of a SugarCube macro opening at `at` with "<<" ("<<" … ">>" outside strings and links), or -1. */
function sugarCubeEnd(text: string, at: number): number {
  let index = at + 2;
  while (index < text.length) {
    if (text.startsWith('>>', index)) return index + 2;
    const link = twineLinkAt(text, index);
    if (link) index = link.end;
    else if (`"'\``.includes(text[index])) {
      const end = stringEnd(text, index);
      if (end < 0) return -1;
      index = end;
    } else index += 1;
  }
  return -1;
}

const SUGARCUBE_NAME = /^<<\s*(\/?)([A-Za-z][\w-]*|[=-])/;

/** The links a SugarCube macro names: its name and arguments as the format reads them. */
function sugarCubeLinks(name: string, args: MacroArgument[]): MacroLink[] {
  const [first, second] = args;
  if ((name === 'link' || name === 'button') && first) {
    if (first.kind === 'link' && args.length === 1) return [{ ...readTwineLinkInside(first.inside), kind: 'click' }];
    if (first.kind === 'string' && second?.kind === 'string' && args.length === 2) return [{ text: first.value, target: second.value, kind: 'click' }];
    return [];
  }
  if (name === 'goto' && args.length === 1) {
    if (first.kind === 'string') return [{ text: first.value, target: first.value, kind: 'jump' }];
    if (first.kind === 'link') return [{ ...readTwineLinkInside(first.inside), kind: 'jump' }];
    return [];
  }
  // Any other macro that holds whole Twine links offers those passages to click.
  return args.flatMap((arg) => (arg.kind === 'link' ? [{ ...readTwineLinkInside(arg.inside), kind: 'click' as const }] : []));
}

/** The SugarCube macro opening at `at`, or null when none does (no name, or never closed). */
export function readSugarCubeMacro(text: string, at: number): ReadMacro | null {
  const head = SUGARCUBE_NAME.exec(text.slice(at, at + 64));
  if (!head) return null;
  const end = sugarCubeEnd(text, at);
  if (end < 0) return null;
  if (head[1] === '/') return { end, links: [] };
  const args = sugarCubeArguments(text.slice(at + head[0].length, end - 2));
  return { end, links: sugarCubeLinks(head[2].toLowerCase(), args) };
}

const HARLOWE_NAME = /^\(([A-Za-z][\w-]*):/;

/** The end of a Harlowe macro opening at `at`: its matching ")" outside strings, or -1. */
function harloweEnd(text: string, at: number): number {
  let depth = 0;
  for (let index = at; index < text.length; index += 1) {
    const char = text[index];
    if (char === '"' || char === "'") {
      const end = stringEnd(text, index);
      if (end < 0) return -1;
      index = end - 1;
    } else if (char === '(') depth += 1;
    else if (char === ')') {
      depth -= 1;
      if (depth === 0) return index + 1;
    }
  }
  return -1;
}

/** Harlowe arguments split at top-level commas; a string literal alone is one. */
function harloweArguments(text: string): MacroArgument[] {
  const parts: string[] = [];
  let depth = 0;
  let start = 0;
  for (let index = 0; index < text.length; index += 1) {
    const char = text[index];
    if (char === '"' || char === "'") {
      const end = stringEnd(text, index);
      if (end < 0) break;
      index = end - 1;
    } else if (char === '(' || char === '[') depth += 1;
    else if (char === ')' || char === ']') depth -= 1;
    else if (char === ',' && depth === 0) {
      parts.push(text.slice(start, index));
      start = index + 1;
    }
  }
  parts.push(text.slice(start));
  // A trailing comma adds no argument.
  if (parts.length > 0 && parts[parts.length - 1].trim() === '') parts.pop();
  return parts.map((part) => part.trim()).map((part) => {
    const quote = part[0];
    return (quote === '"' || quote === "'") && stringEnd(part, 0) === part.length
      ? { kind: 'string', value: unquote(part) }
      : { kind: 'other' };
  });
}

/** The Harlowe macro opening at `at`, or null when none does. */
export function readHarloweMacro(text: string, at: number): ReadMacro | null {
  const head = HARLOWE_NAME.exec(text.slice(at, at + 64));
  if (!head) return null;
  const end = harloweEnd(text, at);
  if (end < 0) return null;
  // Harlowe reads macro names without case, hyphens or underscores.
  const name = head[1].toLowerCase().replace(/[-_]/g, '');
  const args = harloweArguments(text.slice(at + head[0].length, end - 1));
  const literal = args.every((arg) => arg.kind === 'string') ? args.map((arg) => (arg.kind === 'string' ? arg.value : '')) : [];
  if (name === 'linkgoto' && (literal.length === 1 || literal.length === 2)) {
    return { end, links: [{ text: literal[0], target: literal[literal.length - 1], kind: 'click' }] };
  }
  if (name === 'goto' && literal.length === 1) return { end, links: [{ text: literal[0], target: literal[0], kind: 'jump' }] };
  return { end, links: [] };
}
