import { describe, expect, it } from 'vitest';
import type { AnimationTrack } from './clipTypes';
import { mergeCloseKeyframes } from './mergeCloseKeyframes';

function track(times: number[]): AnimationTrack {
  return {
    id: 'anp-1', property: 'x', enabled: true, targetNodeId: null,
    keyframes: times.map((time, i) => ({ id: `k${i}`, time, value: i, easeOut: [0, 0, 1, 1] })),
  };
}

const ids = (t: AnimationTrack) => t.keyframes.map((k) => k.id);

describe('mergeCloseKeyframes', () => {
  it.each([
    // [times, gap, preferred, dropped?, kept ids]
    [[0, 0.001, 1], 0.002, undefined, true, ['k0', 'k2']],
    [[0, 0.001, 1], 0.002, 'k1', true, ['k1', 'k2']],
    [[0, 0.001, 1], 0.002, 'k0', true, ['k0', 'k2']],
    // a gap exactly minGap counts as too close
    [[0, 0.25, 1], 0.25, undefined, true, ['k0', 'k2']],
    // a run of close keys collapses onto the first kept one
    [[0, 0.001, 0.002, 0.003, 1], 0.0015, undefined, true, ['k0', 'k2', 'k4']],
    [[0, 0.5, 1], 0.1, undefined, false, ['k0', 'k1', 'k2']],
    [[0, 0.001], 0, undefined, false, ['k0', 'k1']],
    [[0, 0.001], -1, undefined, false, ['k0', 'k1']],
    [[0.5], 0.9, undefined, false, ['k0']],
  ] as [number[], number, string | undefined, boolean, string[]][])(
    '%j with gap %s, preferred %s', (times, gap, preferred, dropped, kept) => {
      const t = track(times);
      expect(mergeCloseKeyframes(t, gap, preferred)).toBe(dropped);
      expect(ids(t)).toEqual(kept);
    });

  it('sorts unsorted keys when it drops some, and leaves them alone when it does not', () => {
    const t = track([1, 0.001, 0]);
    expect(mergeCloseKeyframes(t, 0.002)).toBe(true);
    expect(ids(t)).toEqual(['k2', 'k0']);
    const untouched = track([1, 0]);
    const before = untouched.keyframes;
    expect(mergeCloseKeyframes(untouched, 0.1)).toBe(false);
    expect(untouched.keyframes).toBe(before);
  });
});
