import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { AnimatorClipSet } from '../animation/clipTypes';
import { parseSceneFile } from './sceneFile';
import {
  applySceneMigrations, hoistNodeAnimations, migrateNineslice, migrateTransformDefaults, normalizeAnimators,
} from './sceneMigrations';
import { findNode } from './sceneTree';
import type { SceneNode } from './sceneTypes';

const FIXTURES = join(__dirname, '../../tests/fixtures/scene-migrations');

function fixtureRoot(name: string): SceneNode {
  const parsed = parseSceneFile(readFileSync(join(FIXTURES, name), 'utf8'));
  if (!parsed.ok) throw new Error(parsed.error);
  return parsed.file.root;
}

function node(root: SceneNode, id: string): SceneNode {
  const found = findNode(root, id);
  if (!found) throw new Error(`no node ${id}`);
  return found;
}

afterEach(() => vi.restoreAllMocks());

describe('migrateNineslice', () => {
  const root = fixtureRoot('nineslice.kvsc');
  migrateNineslice(root);

  it.each([
    ['a top-level nineslice', 'nin-0a1b2c3d-4e5f', { src: 'assets/images/panel.png', sliceTop: 12, nineslice: true, objectFit: 'contain', alt: '', flipH: false, flipV: false }],
    ['a nested one keeps what it set', 'nin-1a1b2c3d-4e5f', { objectFit: 'fill', flipH: true, nineslice: true, alt: '', flipV: false }],
    ['an image is left alone', 'ima-2a1b2c3d-4e5f', { src: 'assets/images/photo.png' }],
  ])('%s', (_name, id, props) => {
    const migrated = node(root, id);
    expect(migrated.type).toBe('image');
    expect(migrated.props).toEqual(props);
  });
});

describe('migrateTransformDefaults', () => {
  const root = fixtureRoot('no-transform.kvsc');
  migrateTransformDefaults(root);
  const transform = (n: SceneNode) => [n.scaleX, n.scaleY, n.skewX, n.skewY, n.originX, n.originY];

  it.each([
    ['the root', '__root__', [1, 1, 0, 0, 50, 50]],
    ['a rotated container', 'con-0a1b2c3d-4e5f', [1, 1, 0, 0, 50, 50]],
    ['a node that set some of them keeps those', 'tex-0a1b2c3d-4e5f', [2, 1, 0, 0, 0, 50]],
  ])('%s', (_name, id, expected) => {
    expect(transform(node(root, id))).toEqual(expected);
  });

  it('keeps the rotation it had', () => {
    expect(node(root, 'con-0a1b2c3d-4e5f').rotation).toBe(15);
  });
});

describe('normalizeAnimators', () => {
  const root = fixtureRoot('old-animator.kvsc');
  normalizeAnimators(root);
  const clipSet = (id: string) => node(root, id).props.animatedProperties as AnimatorClipSet;

  it('turns the single-animation form into one clip that autoplays', () => {
    const set = clipSet('ani-0a1b2c3d-4e5f');
    expect(set.clips).toHaveLength(1);
    expect(set.clips[0]).toMatchObject({ name: 'Animation', durationMs: 1500, iterationCount: 'infinite', events: [] });
    expect(set.clips[0].properties.map((t) => t.id)).toEqual(['trk-1']);
    expect(set.defaultClipId).toBe(set.clips[0].id);
  });

  it('gives a nested animator without a clip set an empty one', () => {
    expect(clipSet('ani-1a1b2c3d-4e5f')).toEqual({ clips: [], defaultClipId: null });
  });

  it('repairs a current clip set in place, keeping its clip ids', () => {
    const set = clipSet('ani-2a1b2c3d-4e5f');
    expect(set.clips.map((c) => [c.id, c.events])).toEqual([['clp-keep', []]]);
    expect(set.defaultClipId).toBeNull();
  });
});

describe('hoistNodeAnimations', () => {
  it('moves every node keyframes to the root, the first definition met depth-first winning', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const root = fixtureRoot('node-animations.kvsc');
    hoistNodeAnimations(root);
    expect(root.props.animations).toEqual([
      { key: 'spin', animation: 'to { transform: rotate(360deg) }' },
      { key: 'pulse', animation: 'from { opacity: 0 } to { opacity: 1 }' },
      { key: 'wobble', animation: '50% { transform: rotate(5deg) }' },
    ]);
    for (const id of ['con-0a1b2c3d-4e5f', 'ima-0a1b2c3d-4e5f', 'tex-0a1b2c3d-4e5f']) {
      expect(node(root, id).props.animations).toEqual([]);
    }
    // An identical body under a held key is no clash; differing bodies are, once each.
    expect(warn.mock.calls).toEqual([
      ['Duplicate animation key "pulse" on node "ima-0a1b2c3d-4e5f" dropped in favor of an earlier definition.'],
      ['Duplicate animation key "wobble" on node "tex-0a1b2c3d-4e5f" dropped in favor of an earlier definition.'],
    ]);
  });

  it('creates the root list when the root had none', () => {
    const root = fixtureRoot('node-animations.kvsc');
    delete root.props.animations;
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    hoistNodeAnimations(root);
    expect((root.props.animations as { key: string }[]).map((r) => r.key)).toEqual(['pulse', 'spin', 'wobble']);
  });
});

describe('all migrations', () => {
  it.each(['nineslice.kvsc', 'no-transform.kvsc', 'old-animator.kvsc', 'node-animations.kvsc'])(
    'change nothing when run a second time on %s',
    (name) => {
      vi.spyOn(console, 'warn').mockImplementation(() => {});
      const root = fixtureRoot(name);
      applySceneMigrations(root);
      const once = structuredClone(root);
      applySceneMigrations(root);
      expect(root).toEqual(once);
    },
  );
});
