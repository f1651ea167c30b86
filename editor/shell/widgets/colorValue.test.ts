import { describe, expect, it } from 'vitest';
import { isGradientText, parseColor, resolveColor, writeColor } from './colorValue';

describe('colour texts', () => {
  it.each([
    ['rgb(255, 0, 0)', { r: 255, g: 0, b: 0, a: 1 }, '#ff0000'],
    ['rgba(255, 0, 0, 0.5)', { r: 255, g: 0, b: 0, a: 0.5 }, '#ff000080'],
    ['RGBA(10,20,30,.25)', { r: 10, g: 20, b: 30, a: 0.25 }, '#0a141e40'],
    ['rgba(12, 34, 56, 1)', { r: 12, g: 34, b: 56, a: 1 }, '#0c2238'],
    ['#A1B2C3', { r: 161, g: 178, b: 195, a: 1 }, '#a1b2c3'],
    ['#a1b2c380', { r: 161, g: 178, b: 195, a: 128 / 255 }, '#a1b2c380'],
    ['#f0a', { r: 255, g: 0, b: 170, a: 1 }, '#ff00aa'],
    [' #00000000 ', { r: 0, g: 0, b: 0, a: 0 }, '#00000000'],
  ])('reads %s and writes it back in its own form', (text, color, written) => {
    const parsed = parseColor(text);
    expect(parsed?.r).toBe(color.r);
    expect(parsed?.g).toBe(color.g);
    expect(parsed?.b).toBe(color.b);
    expect(parsed?.a).toBeCloseTo(color.a, 6);
    expect(writeColor(parsed!)).toBe(written);
  });

  it.each(['red', 'transparent', 'hsl(0, 100%, 50%)', 'rgb(255 0 0 / 50%)', '#ff00', 'rgb(1.5, 2, 3)', '', undefined])(
    'does not pretend to read %s',
    (text) => {
      expect(parseColor(text)).toBeNull();
    },
  );

  it('clamps what it writes', () => {
    expect(writeColor({ r: 300, g: -4, b: 127.6, a: 1.4 })).toBe('#ff0080');
    expect(writeColor({ r: 0, g: 0, b: 0, a: -1 })).toBe('#00000000');
    expect(writeColor({ r: 255, g: 0, b: 0, a: 0.5 })).toBe('#ff000080');
  });

  it('falls back to the browser reading for the forms it lacks, and otherwise keeps the text', () => {
    const browser: Record<string, string> = { red: '#ff0000', 'rgb(255 0 0 / 50%)': 'rgba(255, 0, 0, 0.5)', transparent: 'rgba(0, 0, 0, 0)' };
    const normalise = (text: string) => browser[text] ?? null;
    expect(resolveColor('red', normalise)).toEqual({ r: 255, g: 0, b: 0, a: 1 });
    expect(writeColor(resolveColor('rgb(255 0 0 / 50%)', normalise)!)).toBe('#ff000080');
    expect(resolveColor('transparent', normalise)?.a).toBe(0);
    expect(resolveColor('var(--accent)', normalise)).toBeNull();
    expect(resolveColor('', normalise)).toBeNull();
  });

  it('tells gradients from colours', () => {
    expect(['linear-gradient(red, blue)', ' RADIAL-gradient(circle, red, blue)', 'conic-gradient(red, blue)', '#fff', undefined].map(isGradientText))
      .toEqual([true, true, false, false, false]);
  });
});
