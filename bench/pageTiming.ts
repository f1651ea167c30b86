// How the benchmark pages time an interaction: from its input to the end of the frame that
// shows it (a task queued from that frame's callback), the median over the steps.

/** Resolves once the next frame has been drawn. */
export const frameDone = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** The middle value (the upper middle of an even count). */
export const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** A primary-button mouse pointer event at (x, y), bubbling from `target`. */
export function pointer(type: string, target: EventTarget, x: number, y: number, extra: PointerEventInit = {}): void {
  target.dispatchEvent(new PointerEvent(type, { bubbles: true, cancelable: true, pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1, clientX: x, clientY: y, ...extra }));
}

/** The median time of `steps` steps, each from its input to the frame that shows it; `between` runs untimed before each. */
export async function timeSteps(steps: number, step: (index: number) => void, between?: (index: number) => Promise<void>): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < steps; i++) {
    await between?.(i);
    const start = performance.now();
    step(i);
    await frameDone();
    times.push(performance.now() - start);
  }
  return median(times);
}

/**
 * Steps spaced as a person makes them, each timed from the moment it was due (not from when the
 * page got round to it) to the end of the frame that shows it: work of the page's own that
 * runs between the steps (a kept-edits write) counts when it holds a step back.
 */
export async function timeSpacedSteps(steps: number, gapMs: number, step: (index: number) => void): Promise<number> {
  const times: number[] = [];
  for (let i = 0; i < steps; i++) {
    const due = performance.now() + gapMs;
    await new Promise((resolve) => setTimeout(resolve, gapMs));
    step(i);
    await frameDone();
    times.push(performance.now() - due);
  }
  return median(times);
}
