import { beforeEach, describe, expect, it } from 'vitest';
import { nextTick, reactive } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { resolveNodeRect } from './nodeRects';
import { useSceneEditStore } from './sceneEditStore';
import type { LengthUnit, SceneNode } from './sceneTypes';
import { fixtureNode } from './testing/memoryProject';
import { useCanvasSize } from './useCanvasSize';
import { useNodeTransform } from './useNodeTransform';

type Point = [number, number];

/** Where the node's own point (px, py) lands on the stage, rotating about its origin as CSS does. */
function stagePoint(root: SceneNode, node: SceneNode, [px, py]: Point): Point {
  const rect = resolveNodeRect(root, node.id, 1280, 720)!;
  const ox = ((node.originX ?? 50) / 100) * rect.w;
  const oy = ((node.originY ?? 50) / 100) * rect.h;
  const t = (node.rotation * Math.PI) / 180;
  const dx = px - ox;
  const dy = py - oy;
  return [rect.absX + ox + dx * Math.cos(t) - dy * Math.sin(t), rect.absY + oy + dx * Math.sin(t) + dy * Math.cos(t)];
}

function corners(root: SceneNode, node: SceneNode): Point[] {
  const { w, h } = resolveNodeRect(root, node.id, 1280, 720)!;
  return ([[0, 0], [w, 0], [0, h], [w, h]] as Point[]).map((p) => stagePoint(root, node, p));
}

function sceneHolding(node: SceneNode, parent?: SceneNode): SceneNode {
  const root = useSceneEditStore().sceneRoot;
  if (parent) {
    parent.children.push(node);
    root.children.push(parent);
  } else {
    root.children.push(node);
  }
  return root;
}

beforeEach(() => {
  setActivePinia(createPinia());
  const { canvasW, canvasH } = useCanvasSize();
  canvasW.value = 1280;
  canvasH.value = 720;
});

describe('setNodeOrigin', () => {
  it.each<[string, Partial<SceneNode>, number, number]>([
    ['rotated 30 degrees, px', { x: 100, y: 80, w: 200, h: 100, rotation: 30 }, 0, 0],
    ['rotated 90 degrees, to the far corner', { x: 100, y: 80, w: 200, h: 100, rotation: 90, originX: 0, originY: 0 }, 100, 100],
    ['rotated -45 degrees, lengths in %', { x: 10, y: 20, w: 25, h: 50, xUnit: '%', yUnit: '%', wUnit: '%', hUnit: '%', rotation: -45 }, 20, 80],
    ['rotated 200 degrees, only x given', { x: 5, y: 5, w: 40, h: 60, rotation: 200 }, 10, Number.NaN],
  ])('keeps a node %s where it is on the stage', (_name, fields, originX, originY) => {
    const node = fixtureNode('container', 'con-n', { originX: 50, originY: 50, ...fields });
    const root = sceneHolding(node, fixtureNode('container', 'con-p', { x: 30, y: 40, w: 400, h: 300 }));
    const before = corners(root, node);
    useNodeTransform().setNodeOrigin(node, originX, Number.isNaN(originY) ? undefined : originY);
    expect(node.originX).toBe(originX);
    expect(node.originY).toBe(Number.isNaN(originY) ? fields.originY ?? 50 : originY);
    corners(root, node).forEach(([x, y], i) => {
      expect(x).toBeCloseTo(before[i][0], 6);
      expect(y).toBeCloseTo(before[i][1], 6);
    });
  });

  it('only stores the origin of an unrotated node', () => {
    const node = fixtureNode('image', 'ima-n', { x: 12, y: 34 });
    sceneHolding(node);
    useNodeTransform().setNodeOrigin(node, 0, 100);
    expect([node.x, node.y, node.originX, node.originY]).toEqual([12, 34, 0, 100]);
  });
});

describe('onLengthUnitChange', () => {
  it.each<[string, keyof SceneNode & ('x' | 'y' | 'w' | 'h'), LengthUnit | undefined, number, LengthUnit, number]>([
    ['50 % of a 400 px wide parent is 200 px', 'x', '%', 50, 'px', 200],
    ['150 px of a 300 px high parent is 50 %', 'h', undefined, 150, '%', 50],
    ['width resolves against the parent width', 'w', 'px', 100, '%', 25],
    ['y resolves against the parent height', 'y', '%', 10, 'px', 30],
  ])('%s', async (_name, axis, from, value, to, expected) => {
    const unitField = `${axis}Unit` as const;
    const node = fixtureNode('text', 'tex-n', { [axis]: value, [unitField]: from });
    sceneHolding(node, fixtureNode('container', 'con-p', { w: 400, h: 300 }));
    const store = useSceneEditStore();
    await store.markSavedWhenCounted();
    // The inspector hands over the node as the scene holds it.
    useNodeTransform().onLengthUnitChange(reactive(node), axis, to);
    await nextTick();
    expect(node[axis]).toBeCloseTo(expected, 9);
    expect(node[unitField]).toBe(to);
    expect(store.isDirty).toBe(true);
  });

  it('resolves top-level nodes against the canvas', () => {
    const node = fixtureNode('text', 'tex-n', { w: 640 });
    sceneHolding(node);
    useNodeTransform().onLengthUnitChange(node, 'w', '%');
    expect(node.w).toBe(50);
  });

  it('does nothing when the unit stays the same', () => {
    const node = fixtureNode('text', 'tex-n', { x: 7 });
    sceneHolding(node);
    const store = useSceneEditStore();
    useNodeTransform().onLengthUnitChange(node, 'x', 'px');
    expect([node.x, node.xUnit, store.isDirty]).toEqual([7, undefined, false]);
  });
});
