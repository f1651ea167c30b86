// The macros of the two common Twine story formats, as far as an import needs them: where
// one ends, which passage it names when it names one with literal text, and the body it
// governs when that body runs only once the reader clicks a link. SugarCube writes
// "<<name arguments>>" (and "<</name>>" to close a container); Harlowe writes
// "(name: arguments)", often with a hook "[...]" attached. Everything else a macro does
// belongs to that format's engine.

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

/** The text a macro governs: a SugarCube link container's up to its closing macro, or a Harlowe hook's. */
export interface MacroBody {
  /** White space between the macro and its body, kept as written. */
  lead: string;
  /** The body's text runs from `start` to `end`. */
  start: number;
  end: number;
  /** The closing macro, to keep in a comment; empty for a hook, whose brackets only mark it. */
  closer: string;
  /** The index just past the body and whatever closes it. */
  resume: number;
  /**
   * Present when the reader clicks a link before the body runs: that link's shown text,
   * empty when the macro computes it. A jump inside such a body happens on the click.
   */
  clickText?: string;
}

export interface ReadMacro {
  /** The index just past the macro. */
  end: number;
  /** The links the macro names with literal text; empty for every other macro. */
  links: MacroLink[];
  body?: MacroBody;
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

/** The SugarCube macros that show a link and run their body when it is clicked. */
const SUGARCUBE_CLICK_CONTAINERS = new Set(['link', 'button', 'linkappend', 'linkprepend', 'linkreplace']);

/** A SugarCube macro's head at `at`: whether it closes, its name in lower case, and the index past it; or null. */
function sugarCubeHead(text: string, at: number): { closing: boolean; name: string; head: number; end: number } | null {
  const head = SUGARCUBE_NAME.exec(text.slice(at, at + 64));
  if (!head) return null;
  const end = sugarCubeEnd(text, at);
  return end < 0 ? null : { closing: head[1] === '/', name: head[2].toLowerCase(), head: at + head[0].length, end };
}

/** The "<</name>>" that closes a container whose body starts at `from` (same-named containers nest), or null. */
function sugarCubeCloser(text: string, from: number, name: string): { start: number; end: number } | null {
  let depth = 1;
  for (let at = text.indexOf('<<', from); at >= 0; at = text.indexOf('<<', at)) {
    const macro = sugarCubeHead(text, at);
    if (!macro) {
      at += 2;
      continue;
    }
    if (macro.name === name) depth += macro.closing ? -1 : 1;
    if (depth === 0) return { start: at, end: macro.end };
    at = macro.end;
  }
  return null;
}

/** The shown text of a link macro whose first argument is literal; empty otherwise. */
function literalLinkText(first: MacroArgument | undefined): string {
  if (first?.kind === 'string') return first.value;
  if (first?.kind === 'link') return readTwineLinkInside(first.inside).text;
  return '';
}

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
  const macro = sugarCubeHead(text, at);
  if (!macro) return null;
  const { end, name } = macro;
  if (macro.closing) return { end, links: [] };
  const args = sugarCubeArguments(text.slice(macro.head, end - 2));
  const read: ReadMacro = { end, links: sugarCubeLinks(name, args) };
  const closer = SUGARCUBE_CLICK_CONTAINERS.has(name) ? sugarCubeCloser(text, end, name) : null;
  if (closer) {
    read.body = {
      lead: '', start: end, end: closer.start, closer: text.slice(closer.start, closer.end), resume: closer.end,
      clickText: literalLinkText(args[0]),
    };
  }
  return read;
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

/** The Harlowe macros that show a link and reveal or run their hook when it is clicked. */
const HARLOWE_CLICK_CHANGERS = new Set(['link', 'linkreveal', 'linkrepeat', 'linkrerun']);

/**
 * The Harlowe hook opening at `at`: "[" up to its matching "]", counting the brackets of
 * the text inside but not those of its links and macros; or null. A "[[" that opens a
 * link is a link, not a hook.
 */
export function readHarloweHook(text: string, at: number): { start: number; end: number; resume: number } | null {
  if (text[at] !== '[' || twineLinkAt(text, at)) return null;
  let depth = 1;
  let index = at + 1;
  while (index < text.length) {
    const link = twineLinkAt(text, index);
    const macroEnd = !link && text[index] === '(' && HARLOWE_NAME.test(text.slice(index, index + 64)) ? harloweEnd(text, index) : -1;
    if (link) index = link.end;
    else if (macroEnd > 0) index = macroEnd;
    else {
      if (text[index] === '[') depth += 1;
      else if (text[index] === ']') depth -= 1;
      if (depth === 0) return { start: at + 1, end: index, resume: index + 1 };
      index += 1;
    }
  }
  return null;
}

/** The Harlowe macro opening at `at`, with the hook attached to it, or null when none opens there. */
export function readHarloweMacro(text: string, at: number): ReadMacro | null {
  const head = HARLOWE_NAME.exec(text.slice(at, at + 64));
  if (!head) return null;
  const end = harloweEnd(text, at);
  if (end < 0) return null;
  // Harlowe reads macro names without case, hyphens or underscores.
  const name = head[1].toLowerCase().replace(/[-_]/g, '');
  const args = harloweArguments(text.slice(at + head[0].length, end - 1));
  const literal = args.every((arg) => arg.kind === 'string') ? args.map((arg) => (arg.kind === 'string' ? arg.value : '')) : [];
  let links: MacroLink[] = [];
  if (name === 'linkgoto' && (literal.length === 1 || literal.length === 2)) {
    links = [{ text: literal[0], target: literal[literal.length - 1], kind: 'click' }];
  } else if (name === 'goto' && literal.length === 1) links = [{ text: literal[0], target: literal[0], kind: 'jump' }];
  const lead = /[ \t]*/y;
  lead.lastIndex = end;
  const gap = lead.exec(text)?.[0] ?? '';
  const hook = readHarloweHook(text, end + gap.length);
  if (!hook) return { end, links };
  const body: MacroBody = { lead: gap, ...hook, closer: '' };
  if (HARLOWE_CLICK_CHANGERS.has(name)) body.clickText = literalLinkText(args[0]);
  return { end, links, body };
}
