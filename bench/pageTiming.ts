// How the benchmark pages time an interaction: from its input to the end of the frame that
// shows it (a task queued from that frame's callback), the median over the steps. The inputs
// are the browser's real mouse and keyboard (bench/benchInput.mjs gives them), each timed from
// the moment the browser took it.

/** Resolves once the next frame has been drawn. */
export const frameDone = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** The middle value (the upper middle of an even count). */
export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

type MouseButton = 'left' | 'middle' | 'right';

/** What a page asks the browser to do with its real mouse and keyboard (Playwright's key names). */
export type BenchInput =
  | { click: { x: number; y: number; button?: MouseButton } } | { dblclick: { x: number; y: number } } | { move: { x: number; y: number } }
  | { down: MouseButton } | { up: MouseButton } | { press: string } | { type: string };

declare global {
  interface Window {
    /** Real input through the browser, provided by the benchmark's runner. */
    benchInput?: (input: BenchInput) => Promise<void>;
  }
}

/** Gives one input through the browser's real mouse or keyboard; resolves once the browser has taken it. */
export async function realInput(input: BenchInput): Promise<void> {
  if (!window.benchInput) throw new Error('bench: no real input (run the benchmark through its run.mjs)');
  await window.benchInput(input);
}

/** Resolves once `test` holds, looking again every 5 ms; fails after a minute. */
export async function until(test: () => boolean, what: string): Promise<void> {
  const deadline = performance.now() + 60_000;
  while (!test()) {
    if (performance.now() > deadline) throw new Error(`bench: timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

/**
 * A point of `box` where a press lands on `element` rather than on something over it, or null for
 * none. A catcher that passes presses on to what lies beneath it (the scene canvas's) is not in
 * the way.
 */
export function pointOnTop(element: Element, box: DOMRect): { x: number; y: number } | null {
  for (let row = 1; row < 8; row++) {
    for (let column = 1; column < 8; column++) {
      const point = { x: box.left + (box.width * column) / 8, y: box.top + (box.height * row) / 8 };
      const hit = document.elementsFromPoint(point.x, point.y).find((found) => !found.hasAttribute('data-pointer-catcher'));
      if (hit && element.contains(hit)) return point;
    }
  }
  return null;
}

/** The first `count` of `candidates` that a press can land on somewhere, each with such a point; others cover the rest all over. */
export function pressableOnes(candidates: Iterable<{ id: string; element: Element }>, count: number): { id: string; at: { x: number; y: number } }[] {
  const found: { id: string; at: { x: number; y: number } }[] = [];
  for (const { id, element } of candidates) {
    const at = pointOnTop(element, element.getBoundingClientRect());
    if (at) found.push({ id, at });
    if (found.length === count) break;
  }
  return found;
}

/** A point of `box` where a press lands on `element`; an error when something covers all of it. */
export function pressablePoint(element: Element, box: DOMRect): { x: number; y: number } {
  const point = pointOnTop(element, box);
  if (point) return point;
  throw new Error(`bench: the ${element.getAttribute('class') ?? element.tagName} is nowhere on top for the mouse to press it`);
}

/**
 * The median time of `steps` real inputs, each from the moment the browser took it (the time
 * stamp of its first `event`) to the end of the frame after `shown(index)` holds; `between`
 * runs untimed before each.
 */
export async function timeRealInputs(
  steps: number, event: 'keydown' | 'pointermove' | 'pointerdown', input: (index: number) => BenchInput,
  shown: (index: number) => boolean, between?: (index: number) => Promise<void>,
): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < steps; i++) {
    await between?.(i);
    let start = NaN;
    const took = (taken: Event) => { start = Math.min(taken.timeStamp, performance.now()); };
    window.addEventListener(event, took, { capture: true, once: true });
    const sent = input(i);
    await realInput(sent);
    await until(() => shown(i), `${JSON.stringify(sent)} to show`);
    await frameDone();
    if (Number.isNaN(start)) throw new Error(`bench: ${JSON.stringify(sent)} never reached the page`);
    times.push(performance.now() - start);
  }
  return median(times);
}
