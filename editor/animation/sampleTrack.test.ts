import { describe, expect, it } from 'vitest';
import type { AnimationKeyframe, AnimationTrack, CubicBezierPoints } from './clipTypes';
import { sampleTrack } from './sampleTrack';

const LINEAR: CubicBezierPoints = [0, 0, 1, 1];

function track(property: string, keys: [number, number | string, CubicBezierPoints?][]): AnimationTrack {
  const keyframes: AnimationKeyframe[] = keys.map(([time, value, ease], i) => ({
    id: `ank-${i}`, time, value, easeOut: ease ?? LINEAR,
  }));
  return { id: 'anp-1', property, enabled: true, targetNodeId: null, keyframes };
}

describe('sampleTrack', () => {
  const linear = track('x', [[0, 0], [1, 100]]);

  it.each([
    [linear, 0.25, 25],
    [linear, -1, 0],
    [linear, 0, 0],
    [linear, 1, 100],
    [linear, 2, 100],
    // keys stored out of order are sampled in time order
    [track('x', [[1, 100], [0.5, 50], [0, 0]]), 0.75, 75],
    // the segment's easing is its start key's easeOut
    [track('opacity', [[0, 0, [0.42, 0, 0.58, 1]], [1, 1]]), 0.5, 0.5],
    [track('opacity', [[0, 0, [0.42, 0, 0.58, 1]], [1, 1]]), 0.25, 0.129162],
    // text values of number tracks read as numbers
    [track('rotation', [[0, '10'], [1, '20']]), 0.5, 15],
  ] as [AnimationTrack, number, number][])('%#: at %s gives %s', (t, time, expected) => {
    expect(sampleTrack(t, time) as number).toBeCloseTo(expected, 4);
  });

  it('gives the default value without keys and the only value with one key', () => {
    expect(sampleTrack(track('scaleX', []), 0.5)).toBe(1);
    expect(sampleTrack(track('color', []), 0.5)).toBe('#ffffff');
    expect(sampleTrack(track('y', [[0.4, 7]]), 0.9)).toBe(7);
  });

  it('treats keys at the same time as a step', () => {
    const step = track('x', [[0, 0], [0.5, 10], [0.5, 90], [1, 100]]);
    expect(sampleTrack(step, 0.25) as number).toBeCloseTo(5, 6);
    expect(sampleTrack(step, 0.75) as number).toBeCloseTo(95, 6);
  });

  it('blends colour tracks', () => {
    expect(sampleTrack(track('backgroundColor', [[0, '#000000'], [1, '#ffffff']]), 0.5)).toBe('#808080');
    expect(sampleTrack(track('borderColor', [[0, 'red'], [1, '#ffffff']]), 0.3)).toBe('red');
  });

  it('throws for a property outside the table', () => {
    expect(() => sampleTrack(track('width', [[0, 1]]), 0)).toThrow('Unknown animatable property: width');
  });
});
