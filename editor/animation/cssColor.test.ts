import { describe, expect, it } from 'vitest';
import { lerpColor, parseCssColor } from './cssColor';

describe('parseCssColor', () => {
  it.each([
    ['#abc', { r: 170, g: 187, b: 204, a: 1 }],
    ['#ABCDEF', { r: 171, g: 205, b: 239, a: 1 }],
    ['  #ff000080 ', { r: 255, g: 0, b: 0, a: 128 / 255 }],
    ['rgb(1, 2, 3)', { r: 1, g: 2, b: 3, a: 1 }],
    ['rgba(255, 0, 0, 0.5)', { r: 255, g: 0, b: 0, a: 0.5 }],
    ['rgba(255,0,0,.25)', { r: 255, g: 0, b: 0, a: 0.25 }],
    ['rgba(1, 1, 1, 0)', { r: 1, g: 1, b: 1, a: 0 }],
    ['0 0 4px rgb(10, 20, 30)', { r: 10, g: 20, b: 30, a: 1 }],
  ])('%s parses', (text, expected) => {
    const c = parseCssColor(text);
    expect(c).not.toBeNull();
    expect(c!.r).toBe(expected.r);
    expect(c!.g).toBe(expected.g);
    expect(c!.b).toBe(expected.b);
    expect(c!.a).toBeCloseTo(expected.a, 9);
  });

  it.each(['red', 'hsl(0, 100%, 50%)', 'rgb(255 0 0)', 'rgb(100%, 0%, 0%)', '#abcd', '#ggg', '', 'abc'])(
    '%j gives null', (text) => {
      expect(parseCssColor(text)).toBeNull();
    });
});

describe('lerpColor', () => {
  it.each([
    ['#000000', '#ffffff', 0.5, '#808080'],
    ['#000000', '#ffffff', 0, '#000000'],
    ['#000000', '#ffffff', 1, '#ffffff'],
    ['#ff0000', '#0000ff', 0.25, '#bf0040'],
    ['rgba(0, 0, 0, 0)', '#ffffff', 0.5, '#80808080'],
    ['#00000000', '#ffffffff', 1, '#ffffff'],
    // eased progress may overshoot: channels are clamped, not wrapped
    ['#000000', '#ffffff', 1.3, '#ffffff'],
    ['#808080', '#ffffff', -2, '#000000'],
    // an unparseable text makes a step at 0.5
    ['red', '#ffffff', 0.4, 'red'],
    ['red', '#ffffff', 0.5, '#ffffff'],
    ['#000', 'blue', 0.2, '#000'],
  ])('from %s to %s at %s gives %s', (from, to, t, expected) => {
    expect(lerpColor(from, to, t)).toBe(expected);
  });
});
