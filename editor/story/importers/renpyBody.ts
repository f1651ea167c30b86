// Turns the body of one Ren'Py label into story markup, line by line: dialogue, menus,
// jumps and calls, audio, character cues, pauses and variable assignments. Whatever
// has no counterpart is dropped or, for staging lines and what a menu's options cannot
// carry, kept as a comment.
import { withoutTextTags, type RenpyLine } from './renpyScript';
import { markupComment } from './markupComment';

export interface RenpyBodyContext {
  /** Label name (as written) to node id, for the labels of the script. */
  idByLabel: ReadonlyMap<string, string>;
  /** Character key to display name. */
  nameByKey: ReadonlyMap<string, string>;
}

export interface RenpyBodyResult {
  lines: string[];
  /** Jump, call and menu targets in order of first appearance: label names as written. */
  targets: string[];
}

const DQ = '"((?:[^"\\\\]|\\\\.)*)"';
const SQ = "'((?:[^'\\\\]|\\\\.)*)'";
/** A quoted text; its inside is group 1 (double quotes) or 2 (single quotes). */
const QUOTED = `(?:${DQ}|${SQ})`;

const MENU = /^menu(?:\s+[\w.]+)?\s*:$/;
const CHOICE = new RegExp(`^${QUOTED}(?:\\s+if\\s+.*)?\\s*:$`);
const MUSIC_START = new RegExp(`^\\$\\s*renpy\\.music_start\\(\\s*${QUOTED}`);
const PLAY_CALL = new RegExp(`^\\$\\s*renpy\\.play\\(\\s*${QUOTED}`);
const MUSIC_STOP = /^\$\s*renpy\.music_stop\(/;
const PAUSE_CALL = /^\$\s*renpy\.pause\(\s*(\d+(?:\.\d+)?|\.\d+)?\s*\)/;
const ASSIGNMENT = /^\$\s*([A-Za-z_][\w.]*)\s*=(?!=)\s*(.*)$/;
const IGNORED_WORDS = /^(?:return|pass|python|init|default)\b/;
const JUMP = /^jump\s+([\w.]+)\s*$/;
const CALL = /^call\s+([\w.]+)/;
const PLAY = new RegExp(`^(?:play|queue)\\s+(music|sound|ambient)\\s+${QUOTED}`);
const STOP_MUSIC = /^stop\s+music\b/;
const STOP_AMBIENT = /^stop\s+ambient\b/;
const SHOW = /^show\s+(\w+)(?:\s+(\S+))?/;
const PAUSE = /^pause(?:\s+(\d+(?:\.\d+)?|\.\d+))?\s*$/;
const STAGING = /^(?:scene|show|hide|play|stop|queue|with|pause|window)\b/;
const SPEAKER_LINE = new RegExp(`^${QUOTED}\\s+${QUOTED}\\s*$`);
const CHARACTER_LINE = new RegExp(`^(\\w+)\\s+${QUOTED}\\s*$`);
const NARRATION = new RegExp(`^${QUOTED}\\s*$`);

const quotedAt = (match: RegExpExecArray, first: number) => match[first] ?? match[first + 1] ?? '';


/** The file name of an audio path without its folders and its extension. */
function audioName(path: string): string {
  const file = path.slice(path.lastIndexOf('/') + 1);
  const dot = file.lastIndexOf('.');
  return dot > 0 ? file.slice(0, dot) : file;
}

function assignedValue(value: string): string {
  return value
    .replace(/\bTrue\b/g, 'true')
    .replace(/\bFalse\b/g, 'false')
    .replace(/\bNone\b/g, 'null')
    .replace(/\[\s*\]/g, '[]');
}

const PLAY_ACTION: Record<string, string> = { music: 'Music', sound: 'SFX', ambient: 'Ambient' };

/** The lines from `start` on that are indented deeper than `indent`: the block under a line. */
function blockEnd(body: readonly RenpyLine[], start: number, indent: number): number {
  let end = start;
  while (end < body.length && body[end].indent > indent) end += 1;
  return end;
}

export function convertRenpyBody(body: readonly RenpyLine[], context: RenpyBodyContext): RenpyBodyResult {
  const lines: string[] = [];
  const targets: string[] = [];
  const target = (label: string) => { if (!targets.includes(label)) targets.push(label); };
  const linkId = (label: string) => context.idByLabel.get(label) ?? label;

  /** What a say statement shows: the speaker (without the script's text tags), then the text. */
  function spoken(text: string): string | null {
    let match: RegExpExecArray | null;
    if ((match = SPEAKER_LINE.exec(text))) return `${withoutTextTags(quotedAt(match, 1))}: ${quotedAt(match, 3)}`;
    if ((match = CHARACTER_LINE.exec(text))) return `${withoutTextTags(context.nameByKey.get(match[1]) ?? match[1])}: ${quotedAt(match, 2)}`;
    if ((match = NARRATION.exec(text))) return quotedAt(match, 1);
    return null;
  }

  /**
   * The menu whose block is `body[start, end)`: its question as text, an option per
   * choice, then as comments every line under a choice beyond the jump or call it
   * leads by (its own dialogue, an inner menu) and every other line of the block.
   */
  function convertMenu(start: number, end: number): void {
    if (start >= end) return;
    const level = Math.min(...body.slice(start, end).map((line) => line.indent));
    const kept: string[] = [];
    const keep = (from: number, to: number) => {
      for (let index = from; index < to; index += 1) kept.push(markupComment(' '.repeat(body[index].indent - level) + body[index].text));
    };
    let index = start;
    const question = body[index].indent === level && !CHOICE.test(body[index].text) ? spoken(body[index].text) : null;
    if (question !== null) {
      lines.push(question);
      index += 1;
    }
    while (index < end) {
      const itemEnd = blockEnd(body, index + 1, body[index].indent);
      const choice = CHOICE.exec(body[index].text);
      if (!choice) {
        keep(index, itemEnd);
        index = itemEnd;
        continue;
      }
      // The first jump or call under the choice is where it leads.
      let label: string | null = null;
      for (let inner = index + 1; inner < itemEnd && label === null; inner += 1) {
        label = (JUMP.exec(body[inner].text) ?? CALL.exec(body[inner].text))?.[1] ?? null;
      }
      if (label !== null) target(label);
      lines.push(`[LinkOption(${label === null ? '' : linkId(label)}, ${quotedAt(choice, 1)})]`);
      // A block that is nothing but the jump or call lost nothing to the option.
      if (itemEnd - index - 1 > (label === null ? 0 : 1)) keep(index, itemEnd);
      index = itemEnd;
    }
    lines.push(...kept);
  }

  for (let index = 0; index < body.length; index += 1) {
    const line = body[index];
    const { text } = line;
    if (MENU.test(text)) {
      const end = blockEnd(body, index + 1, line.indent);
      convertMenu(index + 1, end);
      index = end - 1;
      continue;
    }
    let match: RegExpExecArray | null;
    if ((match = MUSIC_START.exec(text))) lines.push(`[Music(${audioName(quotedAt(match, 1))})]`);
    else if ((match = PLAY_CALL.exec(text))) lines.push(`[SFX(${audioName(quotedAt(match, 1))})]`);
    else if (MUSIC_STOP.test(text)) lines.push('[StopMusic()]');
    else if ((match = PAUSE_CALL.exec(text))) lines.push(`[Pause(${match[1] ?? '1'})]`);
    else if ((match = ASSIGNMENT.exec(text)) && !match[2].includes('(')) lines.push(`{set($${match[1]}, ${assignedValue(match[2].trim())})}`);
    else if (text.startsWith('$')) continue;
    else if (IGNORED_WORDS.test(text)) continue;
    else if ((match = JUMP.exec(text) ?? CALL.exec(text))) {
      target(match[1]);
      lines.push(`<link ${linkId(match[1])}>${match[1]}</link>`);
    } else if ((match = PLAY.exec(text))) lines.push(`[${PLAY_ACTION[match[1]]}(${audioName(quotedAt(match, 2))})]`);
    else if (STOP_MUSIC.test(text)) lines.push('[StopMusic()]');
    else if (STOP_AMBIENT.test(text)) lines.push('[StopAmbient()]');
    else if ((match = SHOW.exec(text)) && context.nameByKey.has(match[1])) {
      const attribute = match[2] !== undefined && match[2] !== 'at' && match[2] !== 'with' ? match[2] : null;
      lines.push(attribute === null ? `[SetCharacter(${match[1]})]` : `[SetCharacter(${match[1]}, ${attribute})]`);
    } else if ((match = PAUSE.exec(text))) lines.push(`[Pause(${match[1] ?? '1'})]`);
    else if (STAGING.test(text)) lines.push(markupComment(text));
    else {
      const shown = spoken(text);
      if (shown !== null) lines.push(shown, '[ClickClear()]');
    }
  }
  return { lines, targets };
}
