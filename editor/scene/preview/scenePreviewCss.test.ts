import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { fixtureNode } from '../testing/memoryProject';
import type { SceneNode } from '../sceneTypes';
import { buildScenePreviewCss, maskTargetFor, normalizeDeclarations, type PreviewTextStyle, type ScenePreviewInput } from './scenePreviewCss';
import { collectMaskWraps } from './useSceneSelection';

const FIXTURES = fileURLToPath(new URL('../../../tests/fixtures/scene-preview/', import.meta.url));
const SCOPE = 'se-abc123';
const A = `[data-se-id="${SCOPE}"]`;

interface Fixture { styles: PreviewTextStyle[]; root: SceneNode; subScenes: Record<string, SceneNode[]> }

function fixtureInput(): ScenePreviewInput {
  const fixture = JSON.parse(readFileSync(`${FIXTURES}host.json`, 'utf8')) as Fixture;
  const instanceCache = new Map(Object.entries(fixture.subScenes).map(([path, children]) =>
    [path, fixtureNode('container', '__root__', { children })]));
  return {
    root: fixture.root,
    styles: fixture.styles,
    instanceCache,
    urlCache: new Map([['assets/images/star.png', 'blob:star']]),
    scope: SCOPE,
  };
}

function rootWith(children: SceneNode[], props: Record<string, unknown> = {}): SceneNode {
  return fixtureNode('container', '__root__', { children, props });
}

const css = (input: Partial<ScenePreviewInput> & { root: SceneNode }) =>
  buildScenePreviewCss({ styles: [], instanceCache: new Map(), urlCache: new Map(), scope: SCOPE, ...input });

describe('scene preview stylesheet', () => {
  it('writes every kind of rule of a scene with instances, in a reviewed order', () => {
    const actual = buildScenePreviewCss(fixtureInput());
    const path = `${FIXTURES}host.css`;
    if (process.env.UPDATE_GOLDEN === '1') writeFileSync(path, actual);
    expect(actual).toBe(readFileSync(path, 'utf8'));
  });

  it.each([
    [['color: red; pointer-events: none'], 'color: red !important'],
    [['color: red !important', 'top: 0 !IMPORTANT'], 'color: red !important; top: 0 !IMPORTANT'],
    [['  Pointer-Events :NONE !important ;', ' ; '], ''],
    [['pointer-events: auto'], 'pointer-events: auto !important'],
    [['background: url("data:image/svg+xml;utf8,<svg/>")'], 'background: url("data:image/svg+xml;utf8,<svg/>") !important'],
  ])('normalises %j', (list, expected) => {
    expect(normalizeDeclarations(list)).toBe(expected);
  });

  it('keeps hostile selectors, declarations, state names and keyframes inside the scope', () => {
    const node = fixtureNode('text', 'tex-a', {
      props: {
        css: ['color: red } body { display: none', 'top: 1px'],
        groups: [{ selector: '::before, ::after', css: ['content: "x"'] }, { selector: '/*', css: ['color: blue'] }],
        states: [{ name: 'x, body', css: ['opacity: 0'] }, { name: 'y} body {', css: ['opacity: 0'] }],
        fontFamily: "A', serif; } body { color: red; } .x { font: '",
      },
    });
    const evil = fixtureNode('text', 'tex-b, body', { props: { css: ['color: red'] } });
    const text = css({
      root: rootWith([node, evil], { animations: [{ key: 'k', animation: 'to { opacity: 1 } } body { display: none' }, { key: 'c', animation: '*/ body { color: red }' }] }),
      styles: [{ key: 'base', css: ['color: white; } body { background: red'] }],
    });
    // Every rule of the text names the scope in each of its selectors.
    for (const line of text.split('\n').filter((l) => l && !l.startsWith('@keyframes'))) {
      const selectors = line.slice(0, line.indexOf('{'));
      for (const selector of selectors.split(/,(?![^[]*\])/)) expect(selector.trim().startsWith(A)).toBe(true);
      expect(line.indexOf('}')).toBe(line.length - 1);
    }
    expect(text).not.toMatch(/@keyframes [kc]\b/);
    expect(text).toContain(`${A} .scene-node-tex-a::before, ${A} .scene-node-tex-a::after { content: "x" !important }`);
    expect(text).toContain(`${A} .scene-node-tex-b\\2c \\20 body { color: red !important }`);
    expect(text).not.toContain('/*');
  });

  it('gives a style key naming no style only the node\'s own font and colour', () => {
    const node = fixtureNode('text', 'tex-a', { props: { styleKey: 'title', fontFamily: 'Inter', color: 'red' } });
    expect(css({ root: rootWith([node]) }).split('\n').slice(1)).toEqual([
      `${A} .scene-node-tex-a { transform-origin: 50% 50% !important; }`,
      `${A} .scene-node-tex-a { font-family: Inter; color: red; white-space: pre-line }`,
    ]);
  });

  it('adds no mask rule and no wrap for an image whose target was deleted', () => {
    const image = fixtureNode('image', 'ima-a', { props: { src: 'a.png', maskMode: 'add', maskTargetId: 'gone' } });
    const root = rootWith([image]);
    expect(maskTargetFor(image, root)).toBeNull();
    expect(css({ root })).not.toContain('mask');
    expect(collectMaskWraps(root, new Map()).size).toBe(0);
    const target = fixtureNode('container', 'gone');
    root.children.push(target);
    expect(collectMaskWraps(root, new Map([['a.png', 'blob:a']])).get('gone')?.[0].baseDecl).toContain('url("blob:a")');
    image.props.nineslice = true;
    expect(maskTargetFor(image, root)).toBeNull();
  });
});
