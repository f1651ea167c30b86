// The story preview's reveal of one node at a time: words shown character by character
// under the open style tags, click waits, pauses, speed changes, the character line, link
// words, options and auto links. One timer at most is pending; starting a node cancels it
// before anything else runs. The text area is a list of pieces the view draws.
import { reactive } from 'vue';
import { previewCommand, previewTokens, type PreviewToken } from './previewTokens';

export type PreviewState = 'notPlaying' | 'playing' | 'awaitingClick' | 'awaitingClickClear' | 'awaitingOption';

export interface StyleEntry { tag: string; isClosing: boolean; payload: string[] }

export type PreviewPiece =
  | { kind: 'space'; text: string }
  | { kind: 'word'; visible: string; hidden: string; classes: string[]; final: boolean; action: string }
  | { kind: 'message'; text: string };

export interface PreviewOption { targetId: string; text: string }

export interface PreviewPlayerHost {
  getNodeContent(id: string): string;
  playStory(id: string): void;
  /** Milliseconds per character before any TextSpeed. */
  baseDelay(): number;
}

export const MISSING_NODE_TEXT = '[ This node is Missing ]';
export const EMPTY_NODE_TEXT = '[ No text in this node ]';

export function createPreviewPlayer(host: PreviewPlayerHost) {
  const screen = reactive({
    state: 'notPlaying' as PreviewState,
    pieces: [] as PreviewPiece[],
    options: [] as PreviewOption[],
    characterName: '',
    characterVariant: '',
  });
  let styles: StyleEntry[] = [];
  let tokens: PreviewToken[] = [];
  let position = 0;
  let delay = 30;
  let skipping = false;
  let pending: { timer: ReturnType<typeof setTimeout>; run: () => void } | null = null;
  let stopped = false;

  function cancelPending(): void {
    if (pending) clearTimeout(pending.timer);
    pending = null;
  }

  function later(run: () => void, ms: number): void {
    cancelPending();
    const entry = { run, timer: setTimeout(() => { if (pending === entry) pending = null; run(); }, ms) };
    pending = entry;
  }

  function classesNow(): string[] {
    return styles.map((entry) => `revealer-${entry.tag}`);
  }

  function actionNow(): string {
    let action = '';
    for (const entry of styles) if (entry.payload.length > 0 && entry.payload.join(',') !== '') action = entry.payload.join(',');
    return action;
  }

  /** Runs tokens until one has to wait; answers nothing, the waits resume it. */
  function advance(): void {
    while (!stopped && screen.state === 'playing') {
      const token = tokens[position];
      if (!token) {
        screen.state = screen.options.length > 0 ? 'awaitingOption' : 'notPlaying';
        return;
      }
      position += 1;
      if (!runToken(token)) return;
    }
  }

  /** True when the next token may run at once. */
  function runToken(token: PreviewToken): boolean {
    switch (token.type) {
      case 'tag': {
        const tag = token.value;
        if (!tag.isClosing) styles.push({ ...tag });
        else {
          for (let index = styles.length - 1; index >= 0; index -= 1) {
            if (styles[index].tag === tag.tag) {
              styles.splice(index, 1);
              break;
            }
          }
        }
        return true;
      }
      case 'space':
        screen.pieces.push({ kind: 'space', text: token.value });
        return true;
      case 'linkOption':
        screen.options.push({ ...token.value });
        return true;
      case 'autoLink':
        cancelPending();
        stopped = true;
        host.playStory(token.value);
        return false;
      case 'word':
        return revealWord(token.value);
      case 'action':
        return runCommand(token.value);
      default:
        return true;
    }
  }

  function revealWord(word: string): boolean {
    const classes = classesNow();
    const action = actionNow();
    screen.pieces.push({ kind: 'word', visible: '', hidden: word, classes, final: false, action });
    const piece = screen.pieces[screen.pieces.length - 1] as Extract<PreviewPiece, { kind: 'word' }>;
    const finish = () => {
      piece.visible = word;
      piece.hidden = '';
      piece.final = true;
    };
    if (skipping) {
      finish();
      return true;
    }
    const step = (shown: number) => {
      if (skipping) {
        finish();
        advance();
        return;
      }
      piece.visible = word.slice(0, shown);
      piece.hidden = word.slice(shown);
      if (shown < word.length) later(() => step(shown + 1), delay);
      else later(() => { finish(); advance(); }, delay);
    };
    step(0);
    return false;
  }

  function runCommand(raw: string): boolean {
    const command = previewCommand(raw);
    switch (command.name) {
      case 'Pause': {
        if (skipping) return true;
        const seconds = Number.parseInt(command.argument.trim(), 10);
        if (!Number.isFinite(seconds) || seconds <= 0) return true;
        later(advance, seconds * 1000);
        return false;
      }
      case 'AwaitClick':
        screen.state = 'awaitingClick';
        return false;
      case 'AwaitClickClear':
      case 'ClickClear':
        screen.state = 'awaitingClickClear';
        return false;
      case 'TextSpeed': {
        const speed = Number.parseFloat(command.argument);
        if (Number.isFinite(speed)) delay = host.baseDelay() / Math.max(0.05, speed);
        return true;
      }
      case 'SetCharacter': {
        const parts = command.argument.split(',').map((part) => part.trim()).filter((part) => part !== '');
        if (parts.length === 0) {
          screen.characterName = '';
          screen.characterVariant = '';
        } else {
          screen.characterName = parts[0];
          screen.characterVariant = parts.length > 1 ? parts[1].replace(/^variant=/, '') : 'idle';
        }
        return true;
      }
      case 'SetVariant':
        screen.characterVariant = command.argument;
        return true;
      default:
        return true;
    }
  }

  function showMessage(text: string): void {
    screen.pieces.splice(0, screen.pieces.length, { kind: 'message', text });
    screen.state = 'notPlaying';
  }

  /** Plays a node from its start with the given variables (changed in place by its logic). */
  function start(id: string, variables: Record<string, unknown>): void {
    cancelPending();
    stopped = false;
    screen.options.splice(0);
    const content = host.getNodeContent(id);
    if (content === 'missing node') return showMessage(MISSING_NODE_TEXT);
    if (content.trim() === '') return showMessage(EMPTY_NODE_TEXT);
    skipping = false;
    delay = host.baseDelay();
    screen.characterName = '';
    screen.characterVariant = '';
    styles = [{ tag: 'base', isClosing: false, payload: [] }];
    screen.state = 'playing';
    tokens = previewTokens(content, variables);
    position = 0;
    screen.pieces.splice(0);
    advance();
  }

  function click(): void {
    if (screen.state === 'awaitingClick') {
      screen.state = 'playing';
      advance();
    } else if (screen.state === 'awaitingClickClear') {
      screen.pieces.splice(0);
      screen.state = 'playing';
      advance();
    }
  }

  function jumpToEnd(): void {
    skipping = true;
    if (!pending) return;
    const { run } = pending;
    cancelPending();
    run();
  }

  function stop(): void {
    cancelPending();
    stopped = true;
  }

  return { screen, start, click, jumpToEnd, stop };
}

export type PreviewPlayer = ReturnType<typeof createPreviewPlayer>;
