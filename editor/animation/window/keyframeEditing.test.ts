import { describe, expect, it } from 'vitest';
import { createClip, createTrack } from '../clipFactories';
import type { AnimationClip } from '../clipTypes';
import {
  copyKeys, deleteKeys, dragStarts, duplicateKey, finishKeyDrag, keyRef, keysInBox, moveKeys, pasteKeys,
  scaleRange, selectedKeys, selectionRange,
} from './keyframeEditing';

function clipWith(...tracks: number[][]): AnimationClip {
  const clip = createClip('A');
  tracks.forEach((times, t) => {
    const track = createTrack('x');
    track.id = `t${t}`;
    track.keyframes = times.map((time, i) => ({ ...track.keyframes[0], id: `k${i}`, time, value: i }));
    clip.properties.push(track);
  });
  return clip;
}
const times = (clip: AnimationClip, t = 0) => clip.properties[t].keyframes.map((k) => [k.id, k.time]);

describe('dragging keys', () => {
  // 1000 ms at 0.1 px/ms: 8 px is 80 ms, a fraction of 0.08.
  it('a single key dropped within 8 px of another replaces it', () => {
    const clip = clipWith([0, 0.5, 1]);
    const keys = selectedKeys(clip, new Set([keyRef('t0', 'k0')]));
    moveKeys(dragStarts(keys), 0.45);
    finishKeyDrag(keys, 0.1, 1000);
    expect(times(clip)).toEqual([['k0', 0.45], ['k2', 1]]);
  });

  it('a single key beyond 8 px merges with nothing; two dragged keys never merge', () => {
    const one = clipWith([0, 0.5, 1]);
    const keys = selectedKeys(one, new Set([keyRef('t0', 'k0')]));
    moveKeys(dragStarts(keys), 0.4);
    finishKeyDrag(keys, 0.1, 1000);
    expect(times(one)).toHaveLength(3);

    const two = clipWith([0, 0.1, 0.5]);
    const both = selectedKeys(two, new Set([keyRef('t0', 'k0'), keyRef('t0', 'k1')]));
    moveKeys(dragStarts(both), 0.38);
    finishKeyDrag(both, 0.1, 1000);
    expect(times(two)).toEqual([['k0', 0.38], ['k1', 0.48], ['k2', 0.5]]);
  });

  it('clamps each moved key to the clip', () => {
    const clip = clipWith([0.2, 0.9]);
    const keys = selectedKeys(clip, new Set([keyRef('t0', 'k0'), keyRef('t0', 'k1')]));
    moveKeys(dragStarts(keys), 0.3);
    expect(times(clip)).toEqual([['k0', 0.5], ['k1', 1]]);
  });
});

describe('range handles', () => {
  it('keep relative positions with the other end fixed, within the minimum span', () => {
    const clip = clipWith([0.2, 0.4, 0.6]);
    const keys = selectedKeys(clip, new Set(['t0:k0', 't0:k1', 't0:k2']));
    const range = selectionRange(keys)!;
    const starts = dragStarts(keys);
    scaleRange(starts, range, 'end', 0.2);
    expect(times(clip).map(([, t]) => t)).toEqual([0.2, expect.closeTo(0.5), expect.closeTo(0.8)]);
    scaleRange(starts, range, 'start', 5);
    expect(clip.properties[0].keyframes[0].time).toBeCloseTo(0.599);
    expect(selectionRange(keys.slice(0, 1))).toBeNull();
  });
});

describe('copy, paste, duplicate, delete and marquee', () => {
  it('pastes copied keys at their offsets onto tracks that still exist', () => {
    const clip = clipWith([0.2, 0.5], [0.3]);
    const copied = copyKeys(selectedKeys(clip, new Set(['t0:k1', 't1:k0'])));
    clip.properties.splice(1, 1);
    const pasted = pasteKeys(clip, copied, 0.9);
    expect(pasted.size).toBe(1);
    expect(clip.properties[0].keyframes.map((k) => k.time)).toEqual([0.2, 0.5, 1]);
  });

  it('duplicates 24 px later, or earlier near the end', () => {
    const clip = clipWith([0.1, 0.99]);
    const [track] = clip.properties;
    expect(duplicateKey(track, track.keyframes[0], 0.1, 1000).time).toBeCloseTo(0.34);
    expect(duplicateKey(track, track.keyframes.at(-1)!, 0.1, 1000).time).toBeCloseTo(0.75);
  });

  it('deletes the selected keys of every track and finds keys in a box', () => {
    const clip = clipWith([0, 0.5], [0.5, 1]);
    expect(keysInBox(clip, 29, { top: 10, bottom: 40, t0: 0.4, t1: 0.6 })).toEqual(['t0:k1', 't1:k0']);
    deleteKeys(clip, new Set(['t0:k1', 't1:k0']));
    expect(clip.properties.map((t) => t.keyframes.length)).toEqual([1, 1]);
  });
});
