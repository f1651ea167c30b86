import { describe, expect, it } from 'vitest';
import { fillPercent, fineDragValue, shownText, snapToStep, stepDecimals, typedValue, valueAtPointer } from './numFieldValue';

describe('numField arithmetic', () => {
  it.each([
    [1, 0], [0.5, 1], [0.25, 2], [0.1, 1], [5, 0], [0.001, 3], [1e-7, 7], [2.5e-3, 4],
  ])('a step of %s has %i decimals', (step, decimals) => {
    expect(stepDecimals(step)).toBe(decimals);
  });

  it.each([
    [37, 0.5, 37], [37, 5, 35], [37.6, 5, 40], [0.30000000000000004, 0.1, 0.3], [0.7 * 3, 0.1, 2.1],
    [12.345, 0.01, 12.35], [3.7, 0, 3.7], [-7.4, 1, -7], [1.05, 0.25, 1],
  ])('%s snapped to a step of %s is %s', (value, step, expected) => {
    expect(snapToStep(value, step)).toBe(expected);
  });

  it('shows the rounded value without trailing zeros unless editing', () => {
    expect(shownText(3.14159, 2, false)).toBe('3.14');
    expect(shownText(2.5, 2, false)).toBe('2.5');
    expect(shownText(4, 2, false)).toBe('4');
    expect(shownText(3.14159, 2, true)).toBe('3.14159');
  });

  it('reads typed text as a number, 0 when it is none', () => {
    expect(['12.5', '-3', '', 'abc', '1e3', '150'].map(typedValue)).toEqual([12.5, -3, 0, 0, 1000, 150]);
  });

  it('fills the bar by the value within its range', () => {
    expect(fillPercent(25, 0, 100)).toBe(25);
    expect(fillPercent(-5, 0, 100)).toBe(0);
    expect(fillPercent(500, 0, 100)).toBe(100);
    expect(fillPercent(5, 5, 5)).toBe(0);
    expect(fillPercent(1.75, 1, 2.5)).toBeCloseTo(50);
  });

  it('takes a pressed bar position as a value in range and a fine drag as a tenth as far', () => {
    const bar = { left: 100, width: 200 };
    expect(valueAtPointer(174, bar, 0, 100)).toBeCloseTo(37);
    expect(valueAtPointer(20, bar, 0, 100)).toBe(0);
    expect(valueAtPointer(900, bar, 10, 20)).toBe(20);
    expect(fineDragValue(95, 100, 300, 200, 0, 100)).toBeCloseTo(105);
    expect(fineDragValue(50, 300, 100, 200, 0, 100)).toBeCloseTo(40);
  });
});
