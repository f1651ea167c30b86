import { describe, expect, it } from 'vitest';
import { getAnimatableProperty } from '../animatableProperties';
import { createTrack } from '../clipFactories';
import { controlPointEase, trackValueRange, valueToY, yToValue } from './curveMath';
import { cleanHandlerText, handlerKeyAllowed, handlerMethodName } from './handlerText';

describe('graph value axis', () => {
  it('widens the property range to every value and adds 12 % on both sides', () => {
    const track = createTrack('opacity');
    track.keyframes[1].value = 2;
    const range = trackValueRange(track, getAnimatableProperty('opacity'));
    expect(range.low).toBeCloseTo(-0.24);
    expect(range.high).toBeCloseTo(2.24);
    expect(valueToY(yToValue(37, range), range)).toBeCloseTo(37);
    expect(valueToY(range.high, range)).toBeCloseTo(0);
  });

  it('control points clamp progress but not the value ratio', () => {
    expect(controlPointEase(0.75, 30, 0.5, 0, 1, 10)).toEqual([0.5, 3]);
    expect(controlPointEase(2, 5, 0.5, 5, 0.5, 5)).toEqual([0, 0]);
  });
});

describe('handler text', () => {
  it.each([
    ['on hit()', 'on_hit()'],
    ['a\t  b', 'a_b'],
    ['x-y.z!', 'xyz'],
  ])('%j is stored as %j', (typed, stored) => {
    expect(cleanHandlerText(typed)).toBe(stored);
  });

  it('refuses other single characters unless a modifier is held, and names the method', () => {
    expect(handlerKeyAllowed('-', false)).toBe(false);
    expect(handlerKeyAllowed('-', true)).toBe(true);
    expect(handlerKeyAllowed('Backspace', false)).toBe(true);
    expect(handlerMethodName('onHit(1)')).toBe('onHit');
  });
});
