// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { effectScope, nextTick, type EffectScope } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { useProjectStore } from '../../project/store';
import { useSceneEditStore } from '../sceneEditStore';
import type { SceneNode } from '../sceneTypes';
import { fixtureNode } from '../testing/memoryProject';
import { sceneInstanceCache, urlCache } from '../useSceneInstances';
import { buildScenePreviewCss, type PreviewTextStyle } from './scenePreviewCss';
import { useScenePreviewCss } from './useScenePreviewCss';

// The page environment gives modules no file address; tests run from the repository root.
const FIXTURES = join(process.cwd(), 'tests/fixtures/scene-preview/');
interface Fixture { styles: PreviewTextStyle[]; root: SceneNode; subScenes: Record<string, SceneNode[]> }

let scope: EffectScope;

/** The live stylesheet over the reviewed fixture scene, with every write of its text counted. */
function openFixture() {
  const fixture = JSON.parse(readFileSync(`${FIXTURES}host.json`, 'utf8')) as Fixture;
  for (const [path, children] of Object.entries(fixture.subScenes)) sceneInstanceCache.set(path, fixtureNode('container', '__root__', { children }));
  urlCache.set('assets/images/star.png', 'blob:star');
  const store = useSceneEditStore();
  Object.assign(store.sceneRoot, fixture.root);
  const project = useProjectStore();
  (project as unknown as { styles: PreviewTextStyle[] }).styles = fixture.styles;
  const { instanceId } = scope.run(() => useScenePreviewCss())!;
  const element = document.getElementById(`se-preview-${instanceId}`) as HTMLStyleElement;
  let owner: object | null = element;
  while (owner && !Object.getOwnPropertyDescriptor(owner, 'textContent')) owner = Object.getPrototypeOf(owner) as object | null;
  const text = Object.getOwnPropertyDescriptor(owner!, 'textContent')!;
  const writes = { count: 0 };
  Object.defineProperty(element, 'textContent', {
    get() { return text.get!.call(this); },
    set(value: string) { writes.count++; text.set!.call(this, value); },
  });
  const expected = () => buildScenePreviewCss({
    root: store.sceneRoot, styles: fixture.styles, instanceCache: sceneInstanceCache, urlCache, scope: instanceId,
  });
  return { store, element, writes, expected, golden: readFileSync(`${FIXTURES}host.css`, 'utf8').replaceAll('se-abc123', instanceId) };
}

const nodeOf = (root: SceneNode, id: string): SceneNode => {
  const found = [root, ...root.children.flatMap(function all(n: SceneNode): SceneNode[] { return [n, ...n.children.flatMap(all)]; })].find((n) => n.id === id);
  if (!found) throw new Error(`no node ${id}`);
  return found;
};

beforeEach(() => {
  setActivePinia(createPinia());
  scope = effectScope();
});
afterEach(() => {
  scope.stop();
  sceneInstanceCache.clear();
  urlCache.clear();
});

describe('the live preview stylesheet of a scene editor window', () => {
  it('assembles node by node the same text as the whole scene built at once', () => {
    const { element, golden } = openFixture();
    expect(element.textContent).toBe(golden);
  });

  it.each<[string, (root: SceneNode) => void]>([
    ['a node’s own CSS', (root) => { nodeOf(root, root.children[0].id).props.css = ['color: lime']; }],
    ['a nested node’s pivot', (root) => { const leaf = root.children.find((n) => n.children.length)!.children[0]; leaf.originX = 10; }],
    ['a node added', (root) => { root.children.push(fixtureNode('text', 'tex-added', { props: { css: ['color: red'] } })); }],
    ['a node removed', (root) => { root.children.splice(0, 1); }],
    ['the root’s keyframes', (root) => { root.props.animations = [{ key: 'pulse', animation: 'from { opacity: 0 } to { opacity: 1 }' }]; }],
    ['a state’s CSS edited in place', (root) => { (nodeOf(root, 'but-ok').props.states as { css: string[] }[])[1].css.push('color: red'); }],
    ['a mask’s target removed', (root) => {
      const frame = nodeOf(root, 'con-frame');
      root.children.push(frame.children.pop()!);
      root.children.splice(root.children.indexOf(frame), 1);
    }],
  ])('follows %s', async (_name, edit) => {
    const { store, element, expected } = openFixture();
    edit(store.sceneRoot);
    await nextTick();
    expect(element.textContent).toBe(expected());
  });

  it.each<[string, () => void]>([
    ['a text style of the project', () => { useProjectStore().styles.find((style) => style.key === 'title')!.css = ['color: gold']; }],
    ['a sub-scene read later', () => {
      sceneInstanceCache.set('scenes/badge.kvsc', fixtureNode('container', '__root__', { children: [fixtureNode('text', 'tex-late', { props: { css: ['color: teal'] } })] }));
    }],
    ['an image address found later', () => { urlCache.set('assets/images/star.png', 'blob:star-2'); }],
  ])('follows %s, which lies outside the scene’s nodes', async (_name, change) => {
    const { element, expected } = openFixture();
    const before = element.textContent;
    change();
    await nextTick();
    expect(element.textContent).toBe(expected());
    expect(element.textContent).not.toBe(before);
  });

  it('leaves the text alone for an edit that changes no rule', async () => {
    const { store, element, writes, golden } = openFixture();
    const node = store.sceneRoot.children[0];
    node.x += 30;
    node.name = 'moved';
    await nextTick();
    expect(writes.count).toBe(0);
    expect(element.textContent).toBe(golden);
  });
});
