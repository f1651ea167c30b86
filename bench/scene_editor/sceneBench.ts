// Runs in the browser page sceneBench.html: the 2D scene editor window as the frame shows it
// (the `sceneEdit` store with its persistence, the tree, the canvas, the inspector, the undo
// history and the preview stylesheet), opening a generated scene of N nodes from a project
// held in memory. Each interaction is timed from its input to the end of the frame that shows
// it (a task queued from that frame's callback), through the editor's own handlers; the paste
// into a text's Content and the keys around it come through the browser's own input, as an
// author gives them (run.mjs provides it).
import { EditorView } from '@codemirror/view';
import { createApp, h, nextTick, type App } from 'vue';
import { installShell } from '../../editor/shell/installShell';
import { useProjectStore } from '../../editor/project/store';
import type { StorageBackend } from '../../editor/project/backends';
import { useSceneEditStore } from '../../editor/scene/sceneEditStore';
import { sceneText } from './benchScene.mjs';
import sceneEditor from '../../editor/scene/window/sceneEditor.vue';
import { frameDone, median, pressableOnes, pressablePoint, realInput, timeRealInputs, until } from '../pageTiming';

export interface SceneTimes {
  nodes: number;
  /** To the first frame that shows the window with the scene's first nodes on the stage and in the tree. */
  shown: number;
  open: number;
  key: number;
  drag: number;
  /** A press on a node on the canvas that selects it, to the frame that shows it selected. */
  select: number;
  pan: number;
  undo: number;
  /** A paste of megabytes into the selected text's Content, to the frame that shows it on the canvas. */
  paste: number;
  /** A key in that Content after the paste. */
  keyAfterPaste: number;
  /** The same key in the same Content while its text is short, just before the paste. */
  shortKey: number;
  /** A key typed as a person types, 150 ms after the last: the kept-edits writes land among them. */
  typed: number;
  save: number;
}

declare global {
  interface Window {
    /** Told when each measured part starts (its name) and ends (null), for a profiler to follow. */
    sceneBenchPhase?: (name: string | null) => Promise<void>;
    /** Told once the scene is open and edited, before it closes, for the heap to be read. */
    sceneBenchHeld?: () => Promise<void>;
  }
}

const phase = async (name: string | null) => { await window.sceneBenchPhase?.(name); };

const SCENE_PATH = ['assets', 'scenes', 'bench.kvsc'];
function memoryBackend(scene: string): StorageBackend {
  const files = new Map<string, string>([['project.json', '{}'], [SCENE_PATH.join('/'), scene]]);
  return {
    readFileRaw: async (path: readonly string[]) => files.get(path.join('/')) ?? null,
    writeFile: async (path: readonly string[], data: unknown) => { files.set(path.join('/'), String(data)); },
  } as unknown as StorageBackend;
}

const contentBox = (host: HTMLElement): HTMLTextAreaElement => {
  const box = [...host.querySelectorAll('.insp-row')].find((row) => row.textContent?.includes('Content'))?.querySelector('textarea');
  if (!box) throw new Error('sceneBench: no Content field in the inspector');
  return box;
};

/** The Content field's text as it holds it (in its text box, or in the view of a long text), and whether it has drawn any of it. */
function contentHeld(host: HTMLElement): { length: number; text: () => string; drawn: boolean } {
  const editor = host.querySelector<HTMLElement>('.content-view .cm-editor');
  const view = editor ? EditorView.findFromDOM(editor) : null;
  if (view) return { length: view.state.doc.length, text: () => view.state.doc.toString(), drawn: view.dom.querySelector('.cm-line') !== null };
  const box = contentBox(host);
  return { length: box.value.length, text: () => box.value, drawn: true };
}

/**
 * A real click into a text box, then Ctrl+End, which puts the caret at the end of its text. The
 * page is wider than the browser's window, so the box is scrolled into it first.
 */
async function clickToEnd(box: HTMLTextAreaElement): Promise<void> {
  box.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  const rect = box.getBoundingClientRect();
  await realInput({ click: { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 } });
  await realInput({ press: 'Control+End' });
  if (document.activeElement !== box || box.selectionStart !== box.value.length) throw new Error('sceneBench: the click and Ctrl+End did not put the caret at the end of the Content');
}

/**
 * The median time of `steps` real presses of `key`, each from the moment the browser took the
 * key (its keydown's time stamp) to the end of the frame after `shown(index)` holds.
 */
async function timeRealKeys(steps: number, shown: (index: number) => boolean, key = 'x', gap = 0): Promise<number> {
  return timeRealInputs(steps, 'keydown', () => ({ press: key }), shown, async () => {
    if (gap > 0) await new Promise((resolve) => setTimeout(resolve, gap));
  });
}

/**
 * `pasteBytes`: ends the round with a paste of that many bytes (none when 0; enough for the
 * Content to leave its `textarea` for its view). What the paste leaves behind is still held
 * when the next round reads its heap, so the rounds that read the heap leave it out.
 */
export async function runSceneBenchmark(count: number, steps: number, pasteBytes = 9e6): Promise<SceneTimes> {
  localStorage.clear();
  const host = document.getElementById('app')!;
  const text = sceneText(count);
  const fileEntry = { id: 'bench-window', path: SCENE_PATH, extension: 'kvsc', editorType: 'scene', singleton: false, order: 1, openPosition: 0 };
  let app: App | null = null;
  try {
    await phase('open');
    const openStart = performance.now();
    app = createApp({ render: () => h(sceneEditor, { fileEntry }) });
    await installShell(app);
    const project = useProjectStore();
    project.activeBackend = memoryBackend(text);
    const store = useSceneEditStore();
    app.mount(host);
    await until(() => host.querySelector('.canvas-stage .canvas-node-wrapper') !== null && host.querySelector('.scene-tree .tree-row:not(.root-row)') !== null, 'the scene to show');
    await frameDone();
    const shown = performance.now() - openStart;
    await until(() => host.querySelectorAll('.canvas-stage .canvas-node-wrapper').length >= count, 'the scene to be drawn');
    await nextTick();
    await frameDone();
    const open = performance.now() - openStart;
    await phase(null);

    // A key in the inspector: one character more in the selected text's Content.
    const textId = store.sceneRoot.children.find((child) => child.type === 'text')!.id;
    store.selectedId = textId;
    await frameDone();
    // Typed with the real keyboard into the focused field, as an author types.
    const content = contentBox(host);
    await clickToEnd(content);
    const typedInto = (from: number) => (index: number) => contentHeld(host).length >= from + index + 1;
    await phase('key');
    const key = await timeRealKeys(steps, typedInto(content.value.length));
    await phase(null);
    await phase('typed');
    const typed = await timeRealKeys(Math.min(steps, 20), typedInto(content.value.length), 'x', 150);

    await phase(null);
    // A drag step: the selected text pressed where it is on screen and moved, by the real mouse.
    const element = host.querySelector(`.canvas-stage .scene-node-${textId}`)!;
    element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const box = element.getBoundingClientRect();
    // Nodes of the generated scene overlap: the press goes where the text is on top.
    const at = pressablePoint(element, box);
    const xBefore = store.sceneRoot.children.find((child) => child.id === textId)!.x;
    await realInput({ move: at });
    await realInput({ down: 'left' });
    await phase('drag');
    // A pointer's move shows in the frame after the one that takes it, whatever it changes.
    const drag = await timeRealInputs(steps, 'pointermove', (i) => ({ move: { x: at.x + (i + 1) * 3, y: at.y + (i + 1) * 2 } }), () => true);
    await phase(null);
    // Past what snapping holds back, so that the drag is seen to have moved the text.
    await realInput({ move: { x: at.x + steps * 3 + 40, y: at.y + steps * 2 + 40 } });
    await realInput({ up: 'left' });
    await frameDone();
    if (store.sceneRoot.children.find((child) => child.id === textId)!.x === xBefore) throw new Error('sceneBench: the drag did not move the text');

    // A selection: a press on one of two texts on the canvas in turn, by the real mouse, to the
    // frame after the store holds it (every node's outline follows the selection).
    // The generated nodes overlap: a text that others cover all over is passed by.
    const texts = function* () {
      for (const child of store.sceneRoot.children) {
        if (child.type === 'text') yield { id: child.id, element: host.querySelector(`.canvas-stage .scene-node-${child.id}`)! };
      }
    };
    const found = pressableOnes(texts(), 2);
    const pair = found.map(({ id }) => id);
    const pressAt = found.map(({ at }) => at);
    store.selectedId = pair[0];
    await frameDone();
    await phase('select');
    const select = await timeRealInputs(Math.min(steps, 10), 'pointerdown', (i) => ({ click: pressAt[(i + 1) % 2] }), (i) => store.selectedId === pair[(i + 1) % 2]);
    await phase(null);

    // A pan frame: a middle-button drag on the canvas area, by the real mouse.
    const area = host.querySelector('.canvas-area')!;
    const areaBox = area.getBoundingClientRect();
    const from = { x: areaBox.left + areaBox.width / 2, y: areaBox.top + areaBox.height / 2 };
    await realInput({ move: from });
    await realInput({ down: 'middle' });
    await phase('pan');
    const pan = await timeRealInputs(steps, 'pointermove', (i) => ({ move: { x: from.x + (i + 1) * 3, y: from.y + (i + 1) * 2 } }), () => true);
    await phase(null);
    await realInput({ up: 'middle' });
    await frameDone();

    // An undo by Ctrl+Z: each of one move of a node, made through the store just before. The
    // keys go to the window from its tree, as the text field would keep Ctrl+Z for its own text.
    const rootRow = host.querySelector<HTMLElement>('.scene-tree .root-row')!.getBoundingClientRect();
    await realInput({ click: { x: rootRow.left + 20, y: rootRow.top + rootRow.height / 2 } });
    const moved = store.sceneRoot.children[Math.floor(store.sceneRoot.children.length / 2)];
    const movedX = () => store.sceneRoot.children.find((child) => child.id === moved.id)!.x;
    let undoneTo = 0;
    await phase('undo');
    const undo = await timeRealInputs(Math.min(steps, 10), 'keydown', () => ({ press: 'Control+z' }), () => movedX() === undoneTo, async (i) => {
      undoneTo = movedX();
      const target = store.sceneRoot.children.find((child) => child.id === moved.id)!;
      target.x += 10 + i;
      await frameDone();
    });
    await phase(null);

    // A save by Ctrl+S, to the frame after the file is written.
    await phase('save');
    const saves: number[] = [];
    for (let i = 0; i < Math.min(steps, 5); i++) {
      const target = store.sceneRoot.children.find((child) => child.id === moved.id)!;
      target.x += 1;
      await frameDone();
      saves.push(await timeRealInputs(1, 'keydown', () => ({ press: 'Control+s' }), () => !store.isDirty));
    }
    const save = median(saves);
    await phase(null);
    await window.sceneBenchHeld?.();
    if (!pasteBytes) return { nodes: count, shown, open, key, drag, select, pan, undo, typed, save, paste: NaN, keyAfterPaste: NaN, shortKey: NaN };

    // A paste of prose into the text's Content as an author makes it: the text on the
    // clipboard, a click into the field, Ctrl+V; then the same key typed in the short text
    // before it and in the long text after it.
    store.selectedId = textId;
    await frameDone();
    const field = contentBox(host);
    const pasted = 'The quick brown fox jumps over the lazy dog, and the dog dreams on. '.repeat(16).concat('\n').repeat(Math.ceil(pasteBytes / 1089));
    await navigator.clipboard.writeText(pasted);
    await clickToEnd(field);
    const short = field.value;
    const canvasText = () => host.querySelector(`.canvas-stage .scene-node-${textId} .node-text`)?.textContent ?? '';
    await phase('shortKey');
    const shortKey = await timeRealKeys(steps, (i) => field.value.length === short.length + i + 1 && canvasText() === field.value);
    await phase(null);
    const beforePaste = field.value;
    const expected = beforePaste.slice(0, field.selectionStart) + pasted + beforePaste.slice(field.selectionEnd);
    await phase('paste');
    const paste = await timeRealKeys(1, () => {
      const held = contentHeld(host);
      if (held.length !== expected.length || !held.drawn) return false;
      const drawn = canvasText();
      return drawn.length > beforePaste.length && expected.startsWith(drawn);
    }, 'Control+V');
    await phase(null);
    if (contentHeld(host).text() !== expected) throw new Error('sceneBench: the field does not hold the whole pasted text');
    await phase('keyAfterPaste');
    const keyAfterPaste = await timeRealKeys(steps, (i) => contentHeld(host).length === expected.length + i + 1);
    await phase(null);
    return { nodes: count, shown, open, key, drag, select, pan, undo, typed, save, paste, keyAfterPaste, shortKey };
  } finally {
    window.scrollTo(0, 0);
    app?.unmount();
    localStorage.clear();
  }
}
