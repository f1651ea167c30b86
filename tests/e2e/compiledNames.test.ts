// Compiled scenes with awkward names and values, run in Chromium over stand-ins for the
// runtime: the selectors the compiler escapes must still match the classes the page
// carries, asset paths with quotes must still load, and a flipped picture must land
// where the editor canvas draws it.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { compileScene } from '../../editor/build/compiler';
import type { SceneNode } from '../../editor/scene/sceneTypes';

function node(id: string, type: string, props: Record<string, unknown> = {}, extra: Partial<SceneNode> = {}): SceneNode {
  return {
    id, name: id, type, visible: true, userSelect: true, x: 0, y: 0, w: 100, h: 50, rotation: 0, opacity: 1, zIndex: 0,
    props, children: [], ...extra,
  };
}

let browser: Browser;
let page: Page;

beforeAll(async () => {
  browser = await launchBrowser();
});
afterAll(async () => {
  await browser?.close();
});

/** A blank page with the compiled scene rendered into #stage, its errors collected. */
async function render(children: SceneNode[], rootProps: Record<string, unknown> = {}): Promise<string[]> {
  page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setContent('<!doctype html><html><body style="margin:0"><div id="stage" style="position:relative;width:800px;height:600px"></div></body></html>');
  const root: SceneNode = node('__root__', 'container', rootProps);
  root.children = children;
  const text = compileScene(root, 'k');
  await page.evaluate((script) => {
    const stubs = { Register() {}, registerDraggable() {}, registerDropZone() {}, PlayMusic() {}, PlayAmbient() {} };
    const w = window as unknown as Record<string, unknown>;
    w.scenes = { sceneBase: { _setupDomHelpers() {} } };
    Object.assign(w, { SceneManager: stubs, DragDropManager: stubs, AudioManager: stubs });
    new Function(script)();
    const scene = (w.scenes as Record<string, { render(): HTMLElement; onMounted(root: HTMLElement): Promise<void> }>).k;
    const element = scene.render();
    document.getElementById('stage')!.append(element);
    return scene.onMounted(element);
  }, text);
  return errors;
}

/** The element of a node, found by its id without any selector escaping. */
const byId = (id: string) => `[...document.querySelectorAll('[data-node-id]')].find((e) => e.dataset.nodeId === ${JSON.stringify(id)})`;

describe('compiled names in Chromium', () => {
  it.each([
    ['quotes', 'open"wide\'now'],
    ['a character outside the BMP', 'happy😀'],
    ['braces, a dot and a semicolon', 'x{}.;y'],
  ])('a state named with %s styles the element the runtime puts in that state', async (_what, state) => {
    const errors = await render([node('door', 'container', { states: [{ name: state, css: ['color: rgb(1, 2, 3)'] }] })]);
    expect(errors).toEqual([]);
    const color = await page.evaluate(`(() => {
      const el = ${byId('door')};
      el.classList.add('scene-door--' + ${JSON.stringify(state)});
      return getComputedStyle(el).color;
    })()`);
    expect(color).toBe('rgb(1, 2, 3)');
  });

  it('loads pictures whose paths hold apostrophes and quotes', async () => {
    const path = "assets/images/it's \"q\".png";
    const errors = await render([
      node('tile', 'image', { src: path, objectFit: 'tile' }),
      node('holder', 'image', { src: path }, { children: [node('inner', 'text')] }),
    ]);
    expect(errors).toEqual([]);
    const images = await page.evaluate(`[${byId('tile')}, ${byId('holder')}].map((el) => getComputedStyle(el).backgroundImage)`) as string[];
    expect(images).toEqual(Array(2).fill('url("assets/images/it\'s_\\"q\\".png")'));
  });

  it('runs the layers of an animator and the wrapper of a mask whose ids need escaping', async () => {
    const clips = { defaultClipId: 'c"1', clips: [{ id: 'c"1', name: 'C', durationMs: 100000, iterationCount: 1, fillMode: 'forwards', events: [],
      properties: [{ id: 't😀', property: 'opacity', enabled: true, targetNodeId: null, keyframes: [{ id: 'k1', time: 0, value: 0.5, easeOut: [0, 0, 1, 1] }, { id: 'k2', time: 1, value: 0.5, easeOut: [0, 0, 1, 1] }] }] }] };
    const errors = await render([
      node('a"n{i}', 'animator', { animatedProperties: clips }),
      node('pic"1', 'text'),
      node('mask', 'image', { src: 'm.png', maskMode: 'add', maskTargetId: 'pic"1' }),
    ]);
    expect(errors).toEqual([]);
    const styles = await page.evaluate(`(() => {
      const animator = ${byId('a"n{i}')};
      animator.classList.add('scene-a"n{i}--playing-c"1');
      const layer = animator.firstElementChild;
      const wrapper = ${byId('pic"1')}.parentElement;
      return [getComputedStyle(layer).position, getComputedStyle(layer).animationName !== 'none', getComputedStyle(wrapper).position];
    })()`);
    expect(styles).toEqual(['absolute', true, 'absolute']);
  });

  it.each([
    ['horizontally', true, false],
    ['vertically', false, true],
    ['both ways', true, true],
  ])('mirrors a rotated, skewed picture %s about its own centre, as the canvas draws it', async (_how, flipH, flipV) => {
    const geometry = { x: 120, y: 80, w: 200, h: 100, rotation: 30, scaleX: 1.5, skewX: 10, originX: 10, originY: 20 };
    const errors = await render([node('pic', 'image', { src: 'p.png', flipH, flipV }, geometry)]);
    expect(errors).toEqual([]);
    // The canvas: a wrapper with the node's box and transform, holding the picture
    // mirrored about its centre.
    const mirror = [flipH ? 'scaleX(-1)' : '', flipV ? 'scaleY(-1)' : ''].join(' ');
    const corners = await page.evaluate(`(() => {
      const stage = document.getElementById('stage');
      const wrapper = document.createElement('div');
      wrapper.style.cssText = 'position:absolute;left:120px;top:80px;width:200px;height:100px;transform:rotate(30deg) scale(1.5, 1) skewX(10deg);transform-origin:10% 20%';
      const inner = document.createElement('div');
      inner.style.cssText = 'width:100%;height:100%;transform:${mirror}';
      wrapper.append(inner);
      stage.append(wrapper);
      // Where an element's own top-left and top-right corners land on the page.
      const chain = (el) => {
        const list = [];
        for (let e = el; e && e !== stage; e = e.parentElement) list.unshift(e);
        return list;
      };
      const place = (el, x, y) => {
        let m = new DOMMatrix();
        for (const e of chain(el)) {
          const s = getComputedStyle(e);
          const [ox, oy] = s.transformOrigin.split(' ').map(parseFloat);
          m = m.translate(e.offsetLeft, e.offsetTop).translate(ox, oy)
            .multiply(new DOMMatrix(s.scale === 'none' ? undefined : 'scale(' + s.scale.split(' ').join(',') + ')'))
            .multiply(new DOMMatrix(s.transform === 'none' ? undefined : s.transform)).translate(-ox, -oy);
        }
        const p = m.transformPoint(new DOMPoint(x, y));
        return [Math.round(p.x * 10) / 10, Math.round(p.y * 10) / 10];
      };
      const pic = ${byId('pic')};
      return { compiled: [place(pic, 0, 0), place(pic, 200, 0), place(pic, 0, 100)], canvas: [place(inner, 0, 0), place(inner, 200, 0), place(inner, 0, 100)] };
    })()`) as { compiled: number[][]; canvas: number[][] };
    expect(corners.compiled).toEqual(corners.canvas);
  });
});
