// Runs in the editor's own page, put there by run.mjs: the scene window opened from the file
// browser and worked in as an author works, every step through the browser's real mouse and
// keyboard, timed from its input to the end of the frame that shows it.
import { frameDone, pressableOnes, pressablePoint, realInput, timeRealInputs, until } from '../pageTiming';

export interface RoadTimes {
  /** A double-click on the scene's tile to the first frame that shows its first nodes on the stage and in the tree. */
  shown: number;
  /** The same to the first frame after every node is drawn. */
  open: number;
  key: number;
  typed: number;
  drag: number;
  pan: number;
  undo: number;
  /** A click on a text on the canvas that selects it, to the frame that shows it selected. */
  select: number;
}

declare global {
  interface Window {
    /** The road's steps, for run.mjs to call. */
    editorRoad?: { openScene: typeof openScene; measureSceneWindow: typeof measureSceneWindow };
    /** Told when each timed part starts (its name) and ends (null), for a profiler to follow. */
    editorRoadPhase?: (name: string | null) => Promise<void>;
  }
}

async function phase<T>(name: string, part: () => Promise<T>): Promise<T> {
  await window.editorRoadPhase?.(name);
  const result = await part();
  await window.editorRoadPhase?.(null);
  return result;
}

const send = realInput;

const middle = (element: Element) => {
  const box = element.getBoundingClientRect();
  return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
};

function one<E extends Element>(selector: string, what: string): E {
  const element = document.querySelector<E>(selector);
  if (!element) throw new Error(`editorRoad: no ${what} (${selector})`);
  return element;
}

const stageNodes = () => document.querySelectorAll('.scene-editor .canvas-stage .canvas-node-wrapper').length;

/**
 * Double-clicks the scene's tile in the file browser (its folder shown there already) and times
 * the window's opening: to the first frame that shows the scene's first nodes, and to the first
 * frame after all `count` are drawn.
 */
export async function openScene(tileName: string, count: number): Promise<{ shown: number; open: number }> {
  const tile = [...document.querySelectorAll('.fm-tile')].find((element) => element.querySelector('.fm-tile-name')?.textContent?.trim() === tileName);
  if (!tile) throw new Error(`editorRoad: no tile "${tileName}" in the file browser`);
  let start = NaN;
  window.addEventListener('dblclick', (event) => { start = event.timeStamp; }, { capture: true, once: true });
  await send({ dblclick: middle(tile) });
  await until(() => stageNodes() > 0 && document.querySelector('.scene-editor .scene-tree .tree-row:not(.root-row)') !== null, 'the scene to show');
  await frameDone();
  if (Number.isNaN(start)) throw new Error('editorRoad: the double-click never reached the page');
  const shown = performance.now() - start;
  await until(() => stageNodes() >= count, 'the scene to be drawn');
  await frameDone();
  return { shown, open: performance.now() - start };
}

function contentBox(): HTMLTextAreaElement {
  const box = [...document.querySelectorAll('.scene-editor .insp-row')].find((row) => row.textContent?.includes('Content'))?.querySelector('textarea');
  if (!box) throw new Error('editorRoad: no Content field in the inspector');
  return box;
}

/** The box of a node on the canvas, where the browser draws it. */
const nodeBox = (id: string) => one(`.scene-editor .canvas-stage .scene-node-${CSS.escape(id)}`, `canvas node ${id}`).getBoundingClientRect();

/**
 * Presses the node where it is on top, moves it by (dx, dy) and lets go: one edit. In one move,
 * as the undo history takes a pause of half a second within a drag for the end of an edit,
 * and at 3,000 nodes the moves of a drag have come that far apart.
 */
async function dragNode(id: string, dx: number, dy: number): Promise<void> {
  const element = one(`.scene-editor .canvas-stage .scene-node-${CSS.escape(id)}`, `canvas node ${id}`);
  const at = pressablePoint(element, element.getBoundingClientRect());
  await send({ move: at });
  await send({ down: 'left' });
  await send({ move: { x: at.x + dx, y: at.y + dy } });
  await send({ up: 'left' });
  await frameDone();
}

/**
 * The steps in the open scene window: the text `textId` selected by a click on its row of the
 * tree, keys into its Content (back to back, then spaced as typed), a drag step of it on the
 * canvas, a pan frame, an undo of a move of it, and clicks on the canvas that select one of two
 * texts and then the other.
 */
export async function measureSceneWindow(textId: string, steps: number): Promise<Omit<RoadTimes, 'shown' | 'open'>> {
  const windowRoot = one('.scene-editor', 'scene window');
  await send({ click: middle(one(`.scene-editor .scene-tree .tree-row[data-node-id="${CSS.escape(textId)}"]`, `tree row of ${textId}`)) });
  await until(() => { try { return contentBox() !== null; } catch { return false; } }, 'the inspector to show the text');
  await frameDone();

  // Keys into the Content, after a click into it and Ctrl+End, as an author types.
  const field = contentBox();
  await send({ click: middle(field) });
  await send({ press: 'Control+End' });
  if (document.activeElement !== field || field.selectionStart !== field.value.length) throw new Error('editorRoad: the click and Ctrl+End did not put the caret at the end of the Content');
  const canvasText = () => document.querySelector(`.scene-editor .canvas-stage .scene-node-${CSS.escape(textId)} .node-text`)?.textContent ?? '';
  const typedInto = (from: number) => (index: number) => field.value.length === from + index + 1 && canvasText() === field.value;
  const key = await phase('key', () => timeRealInputs(steps, 'keydown', () => ({ press: 'x' }), typedInto(field.value.length)));
  const typed = await phase('typed', () => timeRealInputs(Math.min(steps, 20), 'keydown', () => ({ press: 'x' }), typedInto(field.value.length),
    () => new Promise((resolve) => setTimeout(resolve, 150))));

  // A drag step: the text pressed where it is on top on the canvas and moved, one move per step.
  const element = one(`.scene-editor .canvas-stage .scene-node-${CSS.escape(textId)}`, `canvas node ${textId}`);
  const at = pressablePoint(element, element.getBoundingClientRect());
  const yBefore = nodeBox(textId).y;
  await send({ move: at });
  await send({ down: 'left' });
  // A pointer's move shows in the frame after the one that takes it, whatever it changes.
  const drag = await phase('drag', () => timeRealInputs(steps, 'pointermove', (i) => ({ move: { x: at.x + (i + 1) * 3, y: at.y + (i + 1) * 2 } }), () => true));
  // Let go above the stage, past what snapping holds back and clear of every other node, so
  // that the drag is seen to have moved the text and the moves before the undos find it on top.
  await send({ move: { x: at.x + 12, y: at.y - 40 } });
  await send({ up: 'left' });
  await frameDone();
  if (nodeBox(textId).y === yBefore) throw new Error('editorRoad: the drag did not move the text');

  // A pan frame: a middle-button drag on the canvas area.
  const from = middle(one('.scene-editor .canvas-area', 'canvas area'));
  await send({ move: from });
  await send({ down: 'middle' });
  const pan = await phase('pan', () => timeRealInputs(steps, 'pointermove', (i) => ({ move: { x: from.x + (i + 1) * 3, y: from.y + (i + 1) * 2 } }), () => true));
  await send({ up: 'middle' });
  await frameDone();

  // An undo by Ctrl+Z of a move of the text made just before by the mouse (not timed), with
  // the focus in the window's tree: a press on the canvas leaves it where it was, and in the
  // Content field the key would undo the field's own typing. Each move comes after a pause
  // longer than the one after which the undo history closes an edit (half a second), as an
  // author's would, so that the undo takes back that move alone. The move is along the top of
  // the stage, clear of the other nodes and within the stage's width, so that neither the move
  // nor its undo changes what the stage covers or repaints the nodes under it.
  await send({ click: middle(one(`.scene-editor .scene-tree .tree-row[data-node-id="${CSS.escape(textId)}"]`, `tree row of ${textId}`)) });
  let before = 0;
  const undo = await phase('undo', () => timeRealInputs(Math.min(steps, 10), 'keydown', () => ({ press: 'Control+z' }), () => Math.abs(nodeBox(textId).x - before) < 0.5, async () => {
    await new Promise((resolve) => setTimeout(resolve, 700));
    before = nodeBox(textId).x;
    await dragNode(textId, 45, 0);
    if (Math.abs(nodeBox(textId).x - before) < 0.5) throw new Error('editorRoad: the move before an undo did not move the text');
    if (!windowRoot.contains(document.activeElement)) throw new Error('editorRoad: the focus is not in the scene window for Ctrl+Z');
  }));

  // A selection: a click on one of two texts on the canvas in turn, each where it is on top,
  // 300 ms after the last one's frame, to the frame that draws the text selected (a selected
  // node is not outlined, every other one is).
  const texts = function* () {
    for (const element of document.querySelectorAll('.scene-editor .canvas-stage .canvas-node--text')) {
      const id = element.closest('[data-wrapper-id]')?.getAttribute('data-wrapper-id');
      if (id) yield { id, element };
    }
  };
  const pair = pressableOnes(texts(), 2);
  if (pair.length < 2) throw new Error('editorRoad: no two texts on top on the canvas to select in turn');
  const drawnSelected = (id: string) => {
    const wrapper = document.querySelector(`.scene-editor .canvas-stage [data-wrapper-id="${CSS.escape(id)}"]`);
    return wrapper !== null && !wrapper.classList.contains('canvas-node-wrapper--outlined');
  };
  await send({ click: pair[0].at });
  await until(() => drawnSelected(pair[0].id), 'the first text to be selected');
  await frameDone();
  const select = await phase('select', () => timeRealInputs(Math.min(steps, 10), 'pointerdown', (i) => ({ click: pair[(i + 1) % 2].at }), (i) => drawnSelected(pair[(i + 1) % 2].id),
    () => new Promise((resolve) => setTimeout(resolve, 300))));
  return { key, typed, drag, pan, undo, select };
}

window.editorRoad = { openScene, measureSceneWindow };
