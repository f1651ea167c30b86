import { describe, expect, it } from 'vitest';
import { normalizeAnimatedProperties } from './normalizeAnimatedProperties';

const CLIP_ID = /^ancl-[0-9a-f]{8}$/;

describe('normalizeAnimatedProperties', () => {
  it.each([undefined, null, 3, 'clips', true])('%j gives a new empty set', (value) => {
    expect(normalizeAnimatedProperties(value)).toEqual({ clips: [], defaultClipId: null });
  });

  it.each([{}, [], { clips: 'x' }, { properties: {} }])('%j, neither form, gives a new empty set', (value) => {
    expect(normalizeAnimatedProperties(value)).toEqual({ clips: [], defaultClipId: null });
  });

  it('repairs a clip set in place and returns the same object', () => {
    const stored = {
      clips: [
        { id: 'ancl-1', name: 'Walk', properties: [], durationMs: 500, iterationCount: 'infinite', fillMode: 'forwards' },
        { id: 'ancl-2', name: 'Jump', properties: [], events: [{ id: 'ane-1', time: 0.5, handler: 'land' }] },
        null,
      ],
    };
    const result = normalizeAnimatedProperties(stored);
    expect(result).toBe(stored);
    expect(result.defaultClipId).toBeNull();
    expect(result.clips[0].events).toEqual([]);
    expect(result.clips[1].events).toHaveLength(1);
    expect(result.clips[0].iterationCount).toBe('infinite');
    // a set that already has a default keeps it, null included
    expect(normalizeAnimatedProperties({ clips: [], defaultClipId: 'ancl-9' }).defaultClipId).toBe('ancl-9');
  });

  it('turns the older single-animation form into one clip that is also the default with autoplay', () => {
    const tracks = [{ id: 'anp-1', property: 'x', enabled: true, keyframes: [] }];
    const set = normalizeAnimatedProperties({ properties: tracks, durationMs: 2000, autoplay: true });
    expect(set.clips).toHaveLength(1);
    const [clip] = set.clips;
    expect(clip).toEqual({
      id: expect.stringMatching(CLIP_ID), name: 'Animation', properties: tracks, events: [],
      durationMs: 2000, iterationCount: 1, fillMode: 'forwards',
    });
    expect(Object.keys(clip)).toEqual(['id', 'name', 'properties', 'events', 'durationMs', 'iterationCount', 'fillMode']);
    expect(set.defaultClipId).toBe(clip.id);
  });

  it.each([
    [{ properties: [] }, 1000, 1, 'forwards', null],
    [{ properties: [], autoplay: 'yes', iterationCount: 'infinite', fillMode: 'both' }, 1000, 'infinite', 'both', null],
    [{ properties: [], autoplay: false, durationMs: 750 }, 750, 1, 'forwards', null],
  ] as [Record<string, unknown>, number, number | string, string, null][])(
    'legacy %j keeps what was stored and defaults the rest', (value, durationMs, iterationCount, fillMode, defaultClipId) => {
      const set = normalizeAnimatedProperties(value);
      expect(set.clips[0]).toMatchObject({ durationMs, iterationCount, fillMode });
      expect(set.defaultClipId).toBe(defaultClipId);
    });

  it('draws a new clip id for the legacy form at every call', () => {
    const legacy = { properties: [] };
    expect(normalizeAnimatedProperties(legacy).clips[0].id).not.toBe(normalizeAnimatedProperties(legacy).clips[0].id);
  });
});
