// Brings a loaded scene tree from older file forms up to the present one. Each migration
// changes the tree in place, visits every node and leaves nodes already in the new form as
// they are, so running them twice changes nothing.

import { normalizeAnimatedProperties } from '../animation';
import { walkTree } from './sceneTree';
import type { KeyframesRule, SceneNode } from './sceneTypes';

function fillMissing(target: Record<string, unknown>, defaults: Record<string, unknown>): void {
  for (const [key, value] of Object.entries(defaults)) {
    if (target[key] === undefined) target[key] = value;
  }
}

/** The retired "nineslice" type becomes an image drawn as a nine-slice. */
export function migrateNineslice(root: SceneNode): void {
  walkTree(root, (node) => {
    if (node.type !== 'nineslice') return;
    node.type = 'image';
    node.props = node.props ?? {};
    node.props.nineslice = true;
    fillMissing(node.props, { objectFit: 'contain', alt: '', flipH: false, flipV: false });
  });
}

/** Files written before scale, skew and origin existed get their neutral values. */
export function migrateTransformDefaults(root: SceneNode): void {
  walkTree(root, (node) => {
    fillMissing(node as unknown as Record<string, unknown>, {
      scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50,
    });
  });
}

/** Every animator holds a clip set, whatever older form its file stored. */
export function normalizeAnimators(root: SceneNode): void {
  walkTree(root, (node) => {
    if (node.type !== 'animator') return;
    node.props = node.props ?? {};
    node.props.animatedProperties = normalizeAnimatedProperties(node.props.animatedProperties);
  });
}

/**
 * Keyframes once lived on the node that used them; they are scene-wide now and live on the
 * root. The first definition met depth-first wins a clash of keys.
 */
export function hoistNodeAnimations(root: SceneNode): void {
  walkTree(root, (node) => {
    if (node === root) return;
    const own = node.props?.animations;
    if (!Array.isArray(own) || own.length === 0) return;
    root.props = root.props ?? {};
    if (!Array.isArray(root.props.animations)) root.props.animations = [];
    const hoisted = root.props.animations as KeyframesRule[];
    for (const entry of own as KeyframesRule[]) {
      const held = hoisted.find((rule) => rule.key === entry.key);
      if (!held) {
        hoisted.push(entry);
      } else if (held.animation !== entry.animation) {
        console.warn(`Duplicate animation key "${entry.key}" on node "${node.id}" dropped in favor of an earlier definition.`);
      }
    }
    node.props.animations = [];
  });
}

/** The migrations of a scene opened for editing, in the order they must run. */
export function applySceneMigrations(root: SceneNode): void {
  migrateNineslice(root);
  migrateTransformDefaults(root);
  normalizeAnimators(root);
  hoistNodeAnimations(root);
}
