import { describe, expect, it } from 'vitest';
import { NODE_DEFS, nodeColor } from './nodeDefs';
import { makeNodeIn, uniqueNameIn } from './nodeFactory';
import { generateNodeId, sceneKey } from './sceneIds';
import { convertLength, fromPx, toPx } from './lengthUnits';
import { resolveNodeRect, resolveNodeRects, sceneContentExtent } from './nodeRects';
import { createSceneRoot, parseSceneFile, serializeSceneFile, newSceneFile } from './sceneFile';
import { duplicateSubtree } from './duplicateSubtree';
import { collectSceneRefs, findParent, flattenNodes } from './sceneTree';
import type { SceneNode } from './sceneTypes';

const KEY_ORDER = ['name', 'id', 'type', 'visible', 'userSelect', 'x', 'y', 'w', 'h', 'rotation', 'scaleX', 'scaleY',
  'skewX', 'skewY', 'originX', 'originY', 'opacity', 'zIndex', 'props', 'children'];

function node(partial: Partial<SceneNode> & { id: string }): SceneNode {
  return { name: partial.id, type: 'container', visible: true, userSelect: true, x: 0, y: 0, w: 100, h: 100,
    rotation: 0, opacity: 1, zIndex: 0, props: {}, children: [], ...partial };
}

describe('new nodes', () => {
  it.each(NODE_DEFS.map((d) => [d.type, d.w, d.h]))('%s: keys in order, default size, id pattern', (type, w, h) => {
    const n = makeNodeIn(createSceneRoot(), type);
    expect(Object.keys(n)).toEqual(KEY_ORDER);
    expect([n.w, n.h, n.x, n.y]).toEqual([w, h, 40, 40]);
    expect(n.id).toMatch(new RegExp(`^${type.slice(0, 3)}-[0-9a-f]{8}-[0-9a-f]{4}$`));
  });

  it('gives text and textinput the same prefix and never the same id', () => {
    expect(generateNodeId('textinput').slice(0, 4)).toBe('tex-');
    const ids = new Set(Array.from({ length: 200 }, () => generateNodeId('text')));
    expect(ids.size).toBe(200);
  });

  it('takes the smallest free number for a name; an id is not a name', () => {
    const root = createSceneRoot();
    root.children.push(node({ id: 'a', name: 'text' }), node({ id: 'b', name: 'text 1' }), node({ id: 'image', name: 'x' }));
    expect(uniqueNameIn(root, 'text')).toBe('text 2');
    expect(uniqueNameIn(root, 'image')).toBe('image');
  });

  it('colours unknown types grey', () => {
    expect(nodeColor('particles')).toBe('#eab308');
    expect(nodeColor('nope')).toBe('#888');
  });
});

describe('scene keys', () => {
  it.each([
    ['assets/scenes/Intro Scene.kvsc', 'intro_scene'],
    [['assets', 'Main Menu.kvsc'], 'main_menu'],
    ['assets/act.one.kvsc', 'act.one'],
  ])('%s -> %s', (path, key) => expect(sceneKey(path as string)).toBe(key));
});

describe('lengths and rectangles', () => {
  it('converts between units', () => {
    expect(toPx(50, '%', 400)).toBe(200);
    expect(fromPx(200, '%', 400)).toBe(50);
    expect(fromPx(200, '%', 0)).toBe(0);
    expect(convertLength(50, '%', 'px', 400)).toBe(200);
    expect(convertLength(7, undefined, 'px', 400)).toBe(7);
  });

  it('resolves nested percentages against the parent', () => {
    const inner = node({ id: 'inner', x: 50, xUnit: '%', y: 10, w: 50, wUnit: '%', h: 25, hUnit: '%' });
    const outer = node({ id: 'outer', x: 100, y: 20, w: 400, h: 200, children: [inner] });
    const root = createSceneRoot();
    root.children.push(outer);
    expect(resolveNodeRect(root, 'inner', 1280, 720)).toEqual({ x: 200, y: 10, w: 200, h: 50, absX: 300, absY: 30, parentW: 400, parentH: 200 });
    expect(resolveNodeRect(root, '__root__', 800, 600)).toMatchObject({ w: 800, h: 600 });
    expect(resolveNodeRect(root, 'missing', 800, 600)).toBeNull();
    expect([...resolveNodeRects(root, 1280, 720).keys()]).toEqual(['outer', 'inner']);
  });

  it('measures content, skipping invisible nodes and markers', () => {
    const root = createSceneRoot();
    root.children.push(node({ id: 'hidden', visible: false }));
    expect(sceneContentExtent(root)).toBeNull();
    root.children.push(node({ id: 'm', type: 'marker', x: 900, y: 500, w: 0, h: 0 }), node({ id: 'a', x: 10.2, y: 5, w: 100, h: 50 }));
    expect(sceneContentExtent(root)).toEqual({ w: 111, h: 55 });
  });
});

describe('scene files', () => {
  it('reads a file without refImage and writes an empty one', () => {
    const parsed = parseSceneFile(JSON.stringify({ version: 1, name: 'n', description: '', root: createSceneRoot() }));
    expect(parsed.ok).toBe(true);
    if (!parsed.ok) return;
    expect(parsed.file.refImage).toEqual({ path: '' });
    expect(JSON.parse(serializeSceneFile(parsed.file)).refImage).toEqual({ path: '' });
    expect(Object.keys(JSON.parse(serializeSceneFile(newSceneFile())))).toEqual(['version', 'name', 'description', 'refImage', 'root']);
  });

  it.each([['{"root":'], ['[]'], ['{"root": {"id": 3}}'], ['{"root": {"id":"r","type":"container","children":{}}}']])(
    'reports %s as an error value', (text) => expect(parseSceneFile(text).ok).toBe(false));
});

describe('tree helpers', () => {
  const scene = node({ id: 'sc', type: 'scene', props: { scenePath: 'assets/b.kvsc' }, children: [node({ id: 'hiddenInInstance' })] });
  const root = createSceneRoot();
  root.children.push(node({ id: 'c', children: [scene, node({ id: 'empty', type: 'scene', props: { scenePath: '' } })] }));

  it('flattens without entering scene instances and finds parents', () => {
    expect(flattenNodes(root).map((n) => [n.id, n.depth])).toEqual([['c', 0], ['sc', 1], ['empty', 1]]);
    expect(findParent(root, 'sc')?.id).toBe('c');
    expect(findParent(root, '__root__')).toBeNull();
    expect([...collectSceneRefs(root, new Set())]).toEqual(['assets/b.kvsc']);
  });
});

describe('duplicating', () => {
  it('renames, re-ids, offsets and remaps animator targets', () => {
    const target = node({ id: 'tgt', name: 'box' });
    const animator = node({
      id: 'ani', name: 'anim', type: 'animator', w: 0, h: 0,
      props: { animatedProperties: { clips: [{ properties: [{ targetNodeId: 'tgt' }, { targetNodeId: 'outside' }] }], defaultClipId: null } },
    });
    const group = node({ id: 'grp', name: 'group', x: 5, y: 6, props: { referenceable: true }, children: [target, animator] });
    const root = createSceneRoot();
    root.children.push(group, node({ id: 'outside', name: 'other' }));
    const copy = duplicateSubtree(root, group);
    expect([copy.name, copy.x, copy.y, copy.props.referenceable]).toEqual(['group 1', 25, 26, false]);
    const [copiedTarget, copiedAnimator] = copy.children;
    expect(copiedTarget.id).not.toBe('tgt');
    expect(copiedTarget.name).toBe('box 1');
    const tracks = (copiedAnimator.props.animatedProperties as { clips: { properties: { targetNodeId: string | null }[] }[] }).clips[0].properties;
    expect(tracks.map((t) => t.targetNodeId)).toEqual([copiedTarget.id, null]);
    expect(group.x).toBe(5);
  });
});
