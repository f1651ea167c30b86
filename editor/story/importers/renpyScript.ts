// The structure of a Ren'Py script: its character definitions, its labels with their
// body lines, and the multi-line strings of a body joined into one line each. A "#"
// outside quotes starts a comment to the end of the line; comments are cut off before
// any line is read, so a statement followed by one is read as the statement.

export interface RenpyCharacter {
  key: string;
  name: string;
}

export interface RenpyLabel {
  name: string;
  body: string[];
}

/** A body line after joining: its indentation and its trimmed text; empty lines are gone. */
export interface RenpyLine {
  indent: number;
  text: string;
}

const CHARACTER_DEFINITION = /^(?:define|\$)\s+(\w+)\s*=\s*Character\(\s*(?:"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)')/;
const LABEL = /^label\s+([A-Za-z0-9_.]+)\s*:\s*$/;

/**
 * The line without its comment. `open` is the quote a string from an earlier line is
 * still open with; a backslash keeps the quote after it inside the string.
 */
export function withoutComment(text: string, open: '"' | null = null): string {
  let quote: string | null = open;
  for (let index = 0; index < text.length; index += 1) {
    const char = text[index];
    if (quote !== null) {
      if (char === '\\') index += 1;
      else if (char === quote) quote = null;
    } else if (char === '"' || char === "'") quote = char;
    else if (char === '#') return text.slice(0, index).trimEnd();
  }
  return text;
}

/** The text without Ren'Py's text tags ("{b}", "{/b}", "{color=#c8ffc8}" …). */
export function withoutTextTags(text: string): string {
  return text.replace(/\{[^{}]*\}/g, '');
}

/** Every character the script defines, the first definition of a key winning. */
export function renpyCharacters(lines: readonly string[]): RenpyCharacter[] {
  const found = new Map<string, string>();
  for (const line of lines) {
    const match = CHARACTER_DEFINITION.exec(line.trim());
    if (match && !found.has(match[1])) found.set(match[1], match[2] ?? match[3] ?? '');
  }
  return [...found].map(([key, name]) => ({ key, name }));
}

/** The labels in script order; a script without any is one label "start" holding every line. */
export function renpyLabels(lines: readonly string[]): RenpyLabel[] {
  const labels: RenpyLabel[] = [];
  for (const line of lines) {
    const match = LABEL.exec(withoutComment(line.trim()));
    if (match) labels.push({ name: match[1], body: [] });
    // Lines before the first label belong to no node.
    else labels[labels.length - 1]?.body.push(line);
  }
  return labels.length > 0 ? labels : [{ name: 'start', body: [...lines] }];
}

const quoteCount = (text: string) => text.split('"').length - 1;
const indentOf = (line: string) => line.length - line.trimStart().length;

/**
 * The body's lines with each string that runs over several lines joined into one:
 * the continuation lines are trimmed and joined by one blank; a string still open at
 * the end is kept as it stands.
 */
export function joinBodyLines(body: readonly string[]): RenpyLine[] {
  const joined: RenpyLine[] = [];
  let open: RenpyLine | null = null;
  for (const line of body) {
    const text = withoutComment(line.trim(), open ? '"' : null);
    if (open) {
      if (text !== '') open.text = `${open.text} ${text}`;
      if (quoteCount(text) % 2 === 1) open = null;
      continue;
    }
    const current = { indent: indentOf(line), text };
    joined.push(current);
    if (quoteCount(text) % 2 === 1) open = current;
  }
  return joined.filter((line) => line.text !== '');
}
