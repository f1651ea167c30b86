import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { effectScope, nextTick, ref } from 'vue';
import { nextSliceSize, SLICE_BUDGET, useSlicedCount } from './slicedCount';

let frames: FrameRequestCallback[] = [];
function runFrame(): void {
  const due = frames;
  frames = [];
  for (const callback of due) callback(0);
}

beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
  vi.stubGlobal('cancelAnimationFrame', (id: number) => { frames[id - 1] = () => {}; });
});
afterEach(() => vi.unstubAllGlobals());

type Step = number | 'frame';

/** The drawn count after each step: a number sets the list's length, 'frame' runs one frame. */
async function follow(start: number, steps: Step[], slice = 10): Promise<number[]> {
  const total = ref(start);
  const scope = effectScope();
  const made = scope.run(() => useSlicedCount(() => total.value, slice))!;
  const seen = [made.value];
  for (const step of steps) {
    if (step === 'frame') runFrame();
    else total.value = step;
    await nextTick();
    seen.push(made.value);
  }
  scope.stop();
  return seen;
}

describe('the count drawn of a growing list', () => {
  it.each<[string, number, Step[], number[]]>([
    ['a short list at once', 4, ['frame'], [4, 4]],
    ['a long list one slice per frame', 25, ['frame', 'frame', 'frame'], [10, 20, 25, 25]],
    ['an emptied list filled with many: the first slice at once', 0, [35, 'frame', 'frame', 'frame'], [0, 10, 20, 30, 35]],
    ['an edit of a few at once', 12, ['frame', 13, 12, 22], [10, 12, 13, 12, 22]],
    ['a removal while filling in', 40, [5, 'frame'], [10, 5, 5]],
    ['more added while filling in keeps filling', 25, [45, 'frame', 'frame', 'frame', 'frame'], [10, 10, 20, 30, 40, 45]],
  ])('%s', async (_what, start, steps, expected) => {
    expect(await follow(start, steps)).toEqual(expected);
  });

  it.each<[string, number, number, number]>([
    ['a slice made within the budget grows to the largest', 50, SLICE_BUDGET / 4, 200],
    ['a slice that took twice the budget halves', 200, SLICE_BUDGET * 2, 100],
    ['a slice that took a tenth more shrinks by as much', 110, SLICE_BUDGET * 1.1, 100],
    ['never below ten items', 40, SLICE_BUDGET * 100, 10],
    ['no time measured: the largest', 30, 0, 200],
  ])('sizes the next slice: %s', (_what, size, spent, expected) => {
    expect(nextSliceSize(size, spent, 200)).toBe(expected);
  });

  it('asks for no frame once everything is drawn, and none after its scope ends', async () => {
    await follow(25, ['frame', 'frame']);
    expect(frames).toHaveLength(0);
    const total = ref(100);
    const scope = effectScope();
    scope.run(() => useSlicedCount(() => total.value, 10));
    scope.stop();
    runFrame();
    expect(frames).toHaveLength(0);
  });
});
