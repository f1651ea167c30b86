import { describe, expect, it } from 'vitest';
import { isAnimationDeclaration, readAnimationRule, writeCurve, writeDirection, writeFill, writeIterations, writeTime } from './animationRuleText';

describe('the animation rule picker text', () => {
  it('reads the six values of a declaration and rewrites one in place', () => {
    const text = 'animation: pulse 2s 500ms 3 alternate;';
    expect(readAnimationRule(text)).toEqual({
      curve: [0.42, 0, 0.58, 1], duration: 2, delay: 0.5, iterations: 3, direction: 'alternate', fill: 'none',
    });
    expect(writeFill(text, 'both')).toBe('animation: pulse 2s 500ms 3 alternate both;');
    expect(writeTime(text, 1, 0.25)).toBe('animation: pulse 2s 0.25s 3 alternate;');
    expect(writeIterations(text, 'infinite')).toBe('animation: pulse 2s 500ms infinite alternate;');
    expect(writeDirection(text, 'reverse')).toBe('animation: pulse 2s 500ms 3 reverse;');
    expect(writeCurve(text, [0.1, 0.2, 0.3, 0.4])).toBe('animation: pulse 2s 500ms 3 alternate cubic-bezier(0.1, 0.2, 0.3, 0.4);');
  });

  it('adds a duration before a delay written into a text without times', () => {
    const written = writeTime('animation: spin linear', 1, 0.3);
    expect(written).toBe('animation: spin linear 1s 0.3s;');
    expect(readAnimationRule(written)).toMatchObject({ curve: [0, 0, 1, 1], duration: 1, delay: 0.3, iterations: 1 });
  });

  it.each([
    ['animation: a 1s ease-in-out', [0.42, 0, 0.58, 1]],
    ['animation: a 1s ease-out', [0, 0, 0.58, 1]],
    ['animation: a 1s cubic-bezier(0.1, -0.5, 0.9, 1.5) infinite', [0.1, -0.5, 0.9, 1.5]],
  ])('reads the curve of %j', (text, curve) => {
    expect(readAnimationRule(text).curve).toEqual(curve);
  });

  it('does not take numbers inside names, curves or times for the count', () => {
    expect(readAnimationRule('animation: fade-2 cubic-bezier(1, 2, 3, 4) 1.5s').iterations).toBe(1);
    expect(writeCurve('animation: a 1s ease-in', [0, 0, 1, 1])).toBe('animation: a 1s cubic-bezier(0, 0, 1, 1)');
    expect(isAnimationDeclaration('Transition-Timing-Function : ease')).toBe(true);
    expect(isAnimationDeclaration('color: red')).toBe(false);
  });
});
