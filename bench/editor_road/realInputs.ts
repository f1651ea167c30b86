// Runs in the page: steps made with the browser's real mouse and keyboard (the benchmark's
// runner sends them through a function it gives the page), each timed from the moment the
// browser took its input (the time stamp of its first event) to the end of the frame that
// shows it. The same measure as the scene editor's benchmark, for pages that are not its own.
import { frameDone, median } from '../pageTiming';

/** What the page asks the browser to do with its real mouse and keyboard (Playwright's key names). */
export type RealInput =
  | { click: { x: number; y: number } } | { move: { x: number; y: number } }
  | { down: 'left' | 'middle' } | { up: 'left' | 'middle' } | { press: string };

export type SendInput = (input: RealInput) => Promise<void>;

/** Waits until `test` holds, checking every 5 ms; fails after a minute, naming `what`. */
export async function until(test: () => boolean, what: string): Promise<void> {
  const deadline = performance.now() + 60_000;
  while (!test()) {
    if (performance.now() > deadline) throw new Error(`realInputs: timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

/**
 * The median time of `steps` real inputs, each from the moment the browser took it (the time
 * stamp of its first `event`) to the end of the frame after `shown(index)` holds; `between`
 * runs untimed before each. Work of the page's own that holds an input back (a write left
 * from the one before) counts.
 */
export async function timeRealInputs(
  send: SendInput, steps: number, event: 'keydown' | 'pointermove', input: (index: number) => RealInput,
  shown: (index: number) => boolean, between?: (index: number) => Promise<void>,
): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < steps; i++) {
    await between?.(i);
    let start = NaN;
    const took = (taken: Event) => { start = Math.min(taken.timeStamp, performance.now()); };
    window.addEventListener(event, took, { capture: true, once: true });
    const sent = input(i);
    await send(sent);
    await until(() => shown(i), `${JSON.stringify(sent)} to show`);
    await frameDone();
    window.removeEventListener(event, took, { capture: true });
    if (Number.isNaN(start)) throw new Error(`realInputs: ${JSON.stringify(sent)} never reached the page`);
    times.push(performance.now() - start);
  }
  return median(times);
}

/** A point of `box` where a press lands on `element` rather than on something over it. */
export function pressablePoint(element: Element, box: DOMRect): { x: number; y: number } {
  for (let row = 1; row < 8; row++) {
    for (let column = 1; column < 8; column++) {
      const point = { x: box.left + (box.width * column) / 8, y: box.top + (box.height * row) / 8 };
      const hit = document.elementFromPoint(point.x, point.y);
      if (hit && element.contains(hit)) return point;
    }
  }
  throw new Error('realInputs: the element is nowhere on top for the mouse to press it');
}
