import { describe, expect, it } from 'vitest';
import { barPosition, colorForNewStop, firstStopColor, gradientFromColor, parseGradient, writeGradient, type Gradient } from './gradientText';

const WHITE_TO_BLACK = [{ color: '#ffffff', position: 0 }, { color: '#000000', position: 100 }];

describe('gradient texts', () => {
  it.each<[string, Gradient]>([
    ['linear-gradient(45deg, #a1b2c3 0%, #c3d4e5 100%)', { type: 'linear', angle: 45, stops: [{ color: '#a1b2c3', position: 0 }, { color: '#c3d4e5', position: 100 }] }],
    ['radial-gradient(circle, red, blue 40%, green)', { type: 'radial', angle: 90, stops: [{ color: 'red', position: 0 }, { color: 'blue', position: 40 }, { color: 'green', position: 100 }] }],
    ['  Linear-Gradient(red, rgba(0, 0, 255, 0.5) 25%, #000 );  ', { type: 'linear', angle: 90, stops: [{ color: 'red', position: 0 }, { color: 'rgba(0, 0, 255, 0.5)', position: 25 }, { color: '#000', position: 100 }] }],
    ['linear-gradient(-12.5deg, red 10%, , blue 90%)', { type: 'linear', angle: -12.5, stops: [{ color: 'red', position: 10 }, { color: 'blue', position: 90 }] }],
    ['radial-gradient(red 0%, blue 100%)', { type: 'radial', angle: 90, stops: [{ color: 'red', position: 0 }, { color: 'blue', position: 100 }] }],
    ['conic-gradient(red, blue)', { type: 'linear', angle: 90, stops: WHITE_TO_BLACK }],
    ['#ff0000', { type: 'linear', angle: 90, stops: WHITE_TO_BLACK }],
    ['linear-gradient(30deg, red)', { type: 'linear', angle: 30, stops: WHITE_TO_BLACK }],
    ['radial-gradient(circle, red 20%)', { type: 'radial', angle: 90, stops: WHITE_TO_BLACK }],
  ])('reads %s', (text, expected) => {
    expect(parseGradient(text)).toEqual(expected);
  });

  it.each<[Gradient, string]>([
    [{ type: 'linear', angle: 45, stops: [{ color: '#c3d4e5', position: 100 }, { color: '#a1b2c3', position: 0 }] }, 'linear-gradient(45deg, #a1b2c3 0%, #c3d4e5 100%)'],
    [{ type: 'radial', angle: 10, stops: [{ color: 'red', position: 33.333 }, { color: 'blue', position: 66.66 }] }, 'radial-gradient(circle, red 33.3%, blue 66.7%)'],
    [{ type: 'linear', angle: 12.345, stops: WHITE_TO_BLACK }, 'linear-gradient(12.3deg, #ffffff 0%, #000000 100%)'],
  ])('writes %j', (gradient, text) => {
    expect(writeGradient(gradient)).toBe(text);
    expect(writeGradient(parseGradient(text))).toBe(text);
  });

  it('gives the first stop colour for the switch to a solid colour, and back', () => {
    expect(firstStopColor('linear-gradient(45deg, #a1b2c3 0%, #c3d4e5 100%)')).toBe('#a1b2c3');
    expect(firstStopColor('radial-gradient(circle, rgba(1, 2, 3, 0.5) 10%, blue)')).toBe('rgba(1, 2, 3, 0.5)');
    expect(firstStopColor('linear-gradient(45deg, )')).toBeNull();
    expect(gradientFromColor('#ff000080')).toBe('linear-gradient(90deg, #ff000080 0%, #ff000080 100%)');
    expect(gradientFromColor(undefined)).toBe('linear-gradient(90deg, #ffffff 0%, #ffffff 100%)');
  });

  it('places and colours a stop added on the bar', () => {
    expect(barPosition(150, 100, 300)).toBe(16.7);
    expect(barPosition(20, 100, 300)).toBe(0);
    expect(barPosition(999, 100, 300)).toBe(100);
    const stops = [{ color: 'blue', position: 80 }, { color: 'red', position: 20 }, { color: 'green', position: 50 }];
    expect(colorForNewStop(stops, 60)).toBe('green');
    expect(colorForNewStop(stops, 50)).toBe('green');
    expect(colorForNewStop(stops, 10)).toBe('blue');
    expect(colorForNewStop(stops, 95)).toBe('blue');
  });
});
