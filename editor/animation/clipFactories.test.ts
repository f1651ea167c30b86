import { describe, expect, it } from 'vitest';
import { ANIMATABLE_PROPERTIES, getAnimatableProperty, getTrackColor, TRACK_COLORS } from './animatableProperties';
import { createClip, createEmptyClipSet, createEventMarker, createTrack, DEFAULT_EASE } from './clipFactories';

const id = (prefix: string) => new RegExp(`^${prefix}[0-9a-f]{8}$`);

describe('clip factories', () => {
  it('creates a clip with its defaults, fields in stored order', () => {
    const clip = createClip('Walk');
    expect(clip).toEqual({
      id: expect.stringMatching(id('ancl-')), name: 'Walk', properties: [], events: [],
      durationMs: 1000, iterationCount: 1, fillMode: 'forwards',
    });
    expect(Object.keys(clip)).toEqual(['id', 'name', 'properties', 'events', 'durationMs', 'iterationCount', 'fillMode']);
    expect(createClip('Walk').id).not.toBe(clip.id);
    expect(createEmptyClipSet()).toEqual({ clips: [], defaultClipId: null });
  });

  it.each([[0.3, 0.3], [-2, 0], [4, 1]])('creates a marker at %s clamped to %s', (time, expected) => {
    expect(createEventMarker(time)).toEqual({ id: expect.stringMatching(id('ane-')), time: expected, handler: '' });
  });

  it('creates a track with the default value at both ends and its own copies of the easing', () => {
    const track = createTrack('backgroundColor', 'img-1');
    expect(track).toMatchObject({ id: expect.stringMatching(id('anp-')), property: 'backgroundColor', enabled: true, targetNodeId: 'img-1' });
    expect(track.keyframes.map((k) => [k.time, k.value])).toEqual([[0, '#ffffff'], [1, '#ffffff']]);
    for (const k of track.keyframes) expect(k.id).toMatch(id('ank-'));
    expect(track.keyframes[0].easeOut).toEqual([...DEFAULT_EASE]);
    track.keyframes[0].easeOut[0] = 0.9;
    expect(track.keyframes[1].easeOut[0]).toBe(0.42);
    expect(DEFAULT_EASE[0]).toBe(0.42);
    expect(createTrack('scaleY').targetNodeId).toBeNull();
    expect(() => createTrack('width')).toThrow('Unknown animatable property: width');
  });
});

describe('animatable properties', () => {
  it.each([
    ['opacity', 0.5, '0.5'],
    ['x', 12, 'translateX(12px)'],
    ['y', -4, 'translateY(-4px)'],
    ['scaleX', 1.5, 'scaleX(1.5)'],
    ['scaleY', 0, 'scaleY(0)'],
    ['rotation', -30, 'rotate(-30deg)'],
    ['skewX', 10, 'skewX(10deg)'],
    ['skewY', 5, 'skewY(5deg)'],
    ['backgroundColor', '#ff0000', '#ff0000'],
    ['color', 'rgba(0, 0, 0, 0.5)', 'rgba(0, 0, 0, 0.5)'],
    ['blur', 3, 'blur(3px)'],
    ['brightness', 1.2, 'brightness(1.2)'],
    ['contrast', 2, 'contrast(2)'],
    ['saturate', 3, 'saturate(3)'],
    ['grayscale', 1, 'grayscale(1)'],
    ['hueRotate', 90, 'hue-rotate(90deg)'],
    ['borderColor', '#00ff00', '#00ff00'],
  ] as [string, number | string, string][])('%s of %s is written %s', (key, value, css) => {
    expect(getAnimatableProperty(key).toCssValue(value)).toBe(css);
  });

  it('holds the 17 rows in table order and colours tracks by that order', () => {
    expect(ANIMATABLE_PROPERTIES.map((p) => p.key)).toEqual([
      'opacity', 'x', 'y', 'scaleX', 'scaleY', 'rotation', 'skewX', 'skewY', 'backgroundColor', 'color',
      'blur', 'brightness', 'contrast', 'saturate', 'grayscale', 'hueRotate', 'borderColor',
    ]);
    expect(getTrackColor('opacity')).toBe('#f43f5e');
    expect(getTrackColor('color')).toBe('#c084fc');
    expect(getTrackColor('blur')).toBe('#facc15');
    expect(getTrackColor('brightness')).toBe(TRACK_COLORS[0]);
    expect(getTrackColor('borderColor')).toBe(TRACK_COLORS[5]);
    expect(() => getAnimatableProperty('')).toThrow('Unknown animatable property: ');
  });
});
