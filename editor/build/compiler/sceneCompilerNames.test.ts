// @vitest-environment happy-dom
// Names and values from a hostile or unlucky project: every compiled scene still parses,
// and what the author named reaches the page as it was written.
import { describe, expect, it } from 'vitest';
import type { SceneNode } from '../../scene/sceneTypes';
import { compileScene } from './sceneCompiler';
import { cssClass, cssUrl, protoSafeJson, stateToken } from '../../codeText';

function node(id: string, type: string, props: Record<string, unknown> = {}, children: SceneNode[] = []): SceneNode {
  return {
    id, name: id, type, visible: true, userSelect: true, x: 0, y: 0, w: 10, h: 10, rotation: 0, opacity: 1, zIndex: 0,
    props, children,
  };
}

function scene(children: SceneNode[], rootProps: Record<string, unknown> = {}): SceneNode {
  return node('__root__', 'container', rootProps, children);
}

interface CompiledScene {
  vars: Record<string, unknown>;
  dom: Record<string, HTMLElement> | null;
  render(): HTMLElement;
  onMounted(root: HTMLElement): Promise<void>;
}

/** Runs the compiled text over stand-ins for the runtime and mounts the scene in this document. */
async function mount(root: SceneNode, key = 'k', { mounted = true } = {}): Promise<{ scene: CompiledScene; page: HTMLElement; css: string }> {
  const text = compileScene(root, key);
  const scenes: Record<string, unknown> = { sceneBase: { _setupDomHelpers() {} } };
  const stubs = { Register: () => undefined, registerDraggable: () => undefined, registerDropZone: () => undefined };
  new Function('window', 'SceneManager', 'DragDropManager', 'AudioManager', text)({ scenes }, stubs, stubs, stubs);
  const compiled = scenes[key] as CompiledScene;
  const page = compiled.render();
  document.body.replaceChildren(page);
  // happy-dom reads no escaped selectors: scenes whose names need them are only rendered here.
  if (mounted) await compiled.onMounted(page);
  return { scene: compiled, page, css: page.querySelector('style')!.textContent ?? '' };
}

describe('names in compiled scenes', () => {
  it.each([
    'document', 'root', 'style', 'Store', 'SceneManager', 'parseFloat', 'window',
  ])('a node with the id %j neither breaks nor shadows anything', async (id) => {
    const root = scene([
      node(id, 'slider', { referenceable: true, action: 'moved' }),
      node(`${id}-text`, 'text', { content: 'still here' }),
    ]);
    expect(compileScene(structuredClone(root), 'k')).not.toContain(`const ${id} = document.createElement("input")`);
    const { page } = await mount(root);
    expect(page.querySelector('[data-node-id="' + id + '"]')?.tagName).toBe('INPUT');
    expect(page.textContent).toContain('still here');
  });

  it.each([
    ['a checkbox beside a node named like its helpers', [node('box', 'checkbox', { label: 'Tick', checkboxSrc: 'a.png', tickSrc: 'b.png' }), node('box_cb', 'text'), node('box_lbl', 'text'), node('box_cbi', 'text'), node('box_tki', 'text')]],
    ['an animator beside nodes named like its layers', [node('box_L0', 'text'), node('box', 'animator', {
      animatedProperties: { defaultClipId: null, clips: [{ id: 'c', name: 'C', durationMs: 100, iterationCount: 1, fillMode: 'none', events: [],
        properties: [{ id: 't', property: 'opacity', enabled: true, targetNodeId: null, keyframes: [{ id: 'k1', time: 0, value: 1, easeOut: [0, 0, 1, 1] }, { id: 'k2', time: 1, value: 0, easeOut: [0, 0, 1, 1] }] }] }] },
    })]],
    ['a masked node beside a node named like its wrapper', [node('pic_pW0', 'text'), node('pic', 'text'), node('mask', 'image', { src: 'm.png', maskMode: 'add', maskTargetId: 'pic' })]],
  ])('%s compiles to a script that runs', async (_what, children) => {
    const { page } = await mount(scene(children as SceneNode[]));
    for (const child of children as SceneNode[]) expect(page.querySelector(`[data-node-id="${child.id}"]`)).not.toBeNull();
  });

  it.each([
    ['a state name with a space and a quote', 'open "wide"'],
    ['a state name outside the BMP', 'happy😀'],
    ['a state name with a brace', 'x{}'],
  ])('%s is escaped in its selector and matches the class the runtime sets', async (_what, state) => {
    const { page, css } = await mount(scene([node('door', 'container', { states: [{ name: state, css: ['color: red'] }] })], { states: [{ name: state, css: ['color: blue'] }] }), 'k', { mounted: false });
    const door = page.querySelector<HTMLElement>('[data-node-id="door"]')!;
    expect(css).toContain(`.${cssClass(`scene-door--${stateToken(state)}`)} {`);
    expect(css).toContain(`.${cssClass(`k-container--${stateToken(state)}`)} {`);
    expect(door.className).toBe('scene-door');
    expect(cssClass('a😀')).toBe('a\\1f600 ');
  });

  it('writes asset paths with apostrophes, quotes and backslashes into url() strings that keep them', async () => {
    const path = "assets/images/it's \"a\" \\pic.png";
    const root = scene([
      node('tiled', 'image', { src: path, objectFit: 'tile' }),
      node('holder', 'image', { src: path }, [node('inner', 'text')]),
      node('press', 'button', { src: path }),
    ], { bgImage: path });
    const text = compileScene(structuredClone(root), 'k');
    const { css } = await mount(root);
    const expected = path.toLowerCase().replace(/ /g, '_').replace(/\\/g, '/');
    expect(text.split(`.style.backgroundImage = ${JSON.stringify(cssUrl(expected, "'"))};`)).toHaveLength(3);
    expect(css.split(`background-image: ${cssUrl(expected)};`)).toHaveLength(3);
    expect(cssUrl("a'b\"c\\d", "'")).toBe("url('a\\'b\"c\\\\d')");
    expect(cssUrl("a'b\"c", '"')).toBe('url("a\'b\\"c")');
  });

  it('keeps __proto__ an ordinary key of this.dom and of the scene variables', async () => {
    const { scene: compiled } = await mount(scene(
      [node('__proto__', 'container', { referenceable: true })],
      { sceneVars: [{ key: '__proto__', type: 'number', default: 3 }, { key: 'toString', type: 'string', default: 'x' }] },
    ));
    expect(Object.getPrototypeOf(compiled.vars)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(compiled.vars, '__proto__')?.value).toBe(3);
    expect(compiled.vars.toString).toBe('x');
    expect(Object.getPrototypeOf(compiled.dom)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(compiled.dom, '__proto__')?.value?.dataset.nodeId).toBe('__proto__');
    expect(protoSafeJson(JSON.stringify({ a: '"__proto__":', b: { __proto__: 1 } }))).not.toContain('{"__proto__"');
  });

  it('writes numbers into CSS only as numbers', async () => {
    const hostile = '1px; } body { display: none } .x {';
    const evil = node('evil', 'container', { borderRadius: hostile, padding: hostile, layout: 'row', gap: hostile });
    Object.assign(evil, { x: hostile, w: hostile, rotation: hostile, zIndex: hostile, originX: hostile });
    const { css } = await mount(scene([evil]));
    expect(css).not.toContain('display: none');
    expect(css).toContain('left: NaNpx;');
  });

  it('leaves animator layer, keyframes and mask names intact inside escaped selectors', async () => {
    const clips = { defaultClipId: null, clips: [{ id: 'c 1', name: 'C', durationMs: '5ms; } x {', iterationCount: 1, fillMode: 'none', events: [],
      properties: [{ id: 't😀', property: 'opacity', enabled: true, targetNodeId: null, keyframes: [{ id: 'k1', time: 0, value: '1; } y {', easeOut: [0, 0, 1, 1] }, { id: 'k2', time: 1, value: 0, easeOut: [0, 0, 1, 1] }] }] }] };
    const { page, css } = await mount(scene([
      node('a n"i', 'animator', { animatedProperties: clips }),
      node('pic 1', 'text'), node('mask', 'image', { src: 'm.png', maskMode: 'add', maskTargetId: 'pic 1' }),
    ]), 'k', { mounted: false });
    const layer = [...page.querySelectorAll('[data-node-id]')].find((el) => el.getAttribute('data-node-id') === 'a n"i')!.firstElementChild!;
    expect(layer.className).toBe('scene-a n"i-clip-c 1-layer-0');
    expect(css).toContain(`\t\t.${cssClass('scene-a n"i-clip-c 1-layer-0')} {`);
    expect(css).toContain(`@keyframes ${cssClass('kvanim-a n"i-c 1-t😀')} {`);
    expect(css).toContain(`animation: ${cssClass('kvanim-a n"i-c 1-t😀')} NaNms`);
    expect(css).toContain(`.${cssClass('scene-pic 1-mask-mask')} {`);
    expect(css).not.toMatch(/[xy] \{/);
  });
});
