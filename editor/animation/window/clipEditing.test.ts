import { describe, expect, it } from 'vitest';
import { createClip, createEventMarker, createTrack } from '../clipFactories';
import type { AnimationClip } from '../clipTypes';
import { committedDuration, deleteClip, duplicateClip, rescaleClipDuration, uniqueClipName } from './clipEditing';

const named = (...names: string[]): AnimationClip[] => names.map((n) => createClip(n));

describe('uniqueClipName', () => {
  it.each([
    [[], 'Animation', 'Animation'],
    [['Animation', 'Animation 2'], 'Animation', 'Animation 3'],
    [['Animation', 'Animation 3'], 'Animation', 'Animation 2'],
    [['Walk'], 'Walk', 'Walk 2'],
    [['Walk 2'], 'Walk', 'Walk'],
  ])('among %j, %s gives %s', (names, name, expected) => {
    expect(uniqueClipName(named(...names), name)).toBe(expected);
  });
});

describe('duplicateClip and deleteClip', () => {
  it('copies deeply with fresh ids and a unique name', () => {
    const walk = createClip('Walk');
    walk.properties.push(createTrack('x'));
    walk.events.push(createEventMarker(0.5));
    const set = { clips: [walk], defaultClipId: null };
    const copy = duplicateClip(set, walk);
    expect(copy.name).toBe('Walk 2');
    expect(copy.id).not.toBe(walk.id);
    expect(copy.properties[0].id).not.toBe(walk.properties[0].id);
    expect(copy.properties[0].keyframes[0].id).not.toBe(walk.properties[0].keyframes[0].id);
    expect(copy.events[0].id).not.toBe(walk.events[0].id);
    copy.properties[0].keyframes[0].easeOut[0] = 0.9;
    expect(walk.properties[0].keyframes[0].easeOut[0]).toBe(0.42);
  });

  it('deleting the default clip leaves no default', () => {
    const [a, b] = named('A', 'B');
    const set = { clips: [a, b], defaultClipId: a.id };
    deleteClip(set, a.id);
    expect(set).toEqual({ clips: [b], defaultClipId: null });
  });
});

describe('committedDuration', () => {
  it.each([
    [1200, 1200], ['1200', 1200], [100, 500], [9000, 6000], ['1234.6', 1235],
    ['', null], ['  ', null], [0, null], ['0', null], [-5, null], ['abc', null], [Number.NaN, null], [undefined, null],
  ])('%j gives %j', (value, expected) => {
    expect(committedDuration(value)).toBe(expected);
  });
});

describe('rescaleClipDuration', () => {
  function clipWithKeys(durationMs: number, times: number[]): AnimationClip {
    const clip = createClip('A');
    clip.durationMs = durationMs;
    const track = createTrack('x');
    track.keyframes = times.map((time, i) => ({ ...track.keyframes[0], id: `k${i}`, time }));
    clip.properties.push(track);
    clip.events.push({ ...createEventMarker(0.25), id: 'm' });
    return clip;
  }

  it('keeps absolute times, gathers keys past a shortened end and merges those within 4 ms', () => {
    const clip = clipWithKeys(2000, [0, 0.25, 0.75, 0.999, 1]);
    expect(rescaleClipDuration(clip, 1000)).toBe(true);
    expect(clip.durationMs).toBe(1000);
    expect(clip.properties[0].keyframes.map((k) => [k.id, k.time])).toEqual([['k0', 0], ['k1', 0.5], ['k2', 1]]);
    expect(clip.events[0].time).toBe(0.5);
  });

  it('lengthening keeps every key at its time in milliseconds', () => {
    const clip = clipWithKeys(1000, [0, 0.5, 1]);
    rescaleClipDuration(clip, 4000);
    expect(clip.properties[0].keyframes.map((k) => k.time * 4000)).toEqual([0, 500, 1000]);
  });

  it('an unchanged or non-positive length changes nothing', () => {
    const clip = clipWithKeys(1000, [0, 0.5, 1]);
    expect(rescaleClipDuration(clip, 1000)).toBe(false);
    expect(rescaleClipDuration(clip, 0)).toBe(false);
    expect(clip.properties[0].keyframes.map((k) => k.time)).toEqual([0, 0.5, 1]);
  });
});
