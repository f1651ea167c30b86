import { describe, expect, it } from 'vitest';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import { BUCKET_TARGET, stageBuckets } from './stageBuckets';

const nodes = (count: number, zIndex: (i: number) => number = () => 0): SceneNode[] =>
  Array.from({ length: count }, (_, i) => fixtureNode('text', `text-${i}`, { zIndex: zIndex(i) }));

/** Each node's bucket key, by node id. */
const bucketOf = (list: SceneNode[]) => new Map(stageBuckets(list).flatMap((b) => b.nodes.map((n) => [n.id, b.key] as const)));

describe('stage buckets', () => {
  it.each<[string, SceneNode[]]>([
    ['one zIndex', nodes(3000)],
    ['zIndex changing often', nodes(500, (i) => (i % 7 === 0 ? 2 : i % 11 === 0 ? -1 : 0))],
    ['an empty stage', []],
  ])('keep every node once, in order, each run of one zIndex (%s)', (_what, list) => {
    const buckets = stageBuckets(list);
    expect(buckets.flatMap((b) => b.nodes)).toEqual(list);
    for (const bucket of buckets) {
      expect(bucket.key).toBe(bucket.nodes[0].id);
      expect(bucket.nodes.every((n) => (n.zIndex ?? 0) === bucket.zIndex)).toBe(true);
      expect(bucket.nodes.length).toBeLessThanOrEqual(BUCKET_TARGET * 4);
    }
    // Many small runs would cost as much as no runs; few huge ones would not cut the layout.
    if (list.length === 3000) expect(buckets.length).toBeGreaterThan(3000 / (BUCKET_TARGET * 4));
  });

  it('leave the other runs as they were when a node is added or removed', () => {
    const list = nodes(2000);
    const before = bucketOf(list);
    const added = [...list.slice(0, 700), fixtureNode('text', 'new-one'), ...list.slice(700)];
    const removed = list.filter((_, i) => i !== 1300);
    for (const changed of [added, removed]) {
      const after = bucketOf(changed);
      const moved = [...after].filter(([id, key]) => before.has(id) && before.get(id) !== key);
      // Only the nodes of the run that changed (and of the run it joined) change run.
      expect(moved.length).toBeLessThanOrEqual(BUCKET_TARGET * 8);
      const keys = new Set(stageBuckets(changed).map((b) => b.key));
      const kept = stageBuckets(list).filter((b) => keys.has(b.key)).length;
      expect(kept).toBeGreaterThanOrEqual(stageBuckets(list).length - 2);
    }
  });

  it('keep the runs whose nodes are the same as the runs before them', () => {
    const list = nodes(1000);
    const before = stageBuckets(list.slice(0, 600));
    const after = stageBuckets(list, before);
    const same = after.filter((bucket) => before.includes(bucket));
    // All but the run the new nodes were added to (and the ones they make) are the same objects.
    expect(same.length).toBe(before.length - 1);
    expect(after.flatMap((b) => b.nodes)).toEqual(list);
    expect(stageBuckets(list, after)).toEqual(after);
    expect(stageBuckets(list, after).every((bucket, i) => bucket === after[i])).toBe(true);
  });
});
