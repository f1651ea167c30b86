// The scene canvas through the real editor page (dist/) with software WebGL: a fixture scene
// with every 2D node type drawn, and the author's pointer on it: click-cycling, a drag that
// snaps to the stage edge and lets go, a left-handle resize, a Shift rotation, the wheel's
// limits, a node's menu by a right click, what a resting pointer is shown, and files dropped
// from the file manager.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { addFromContextMenu, openFromFileBrowser, openProjectFromHub, readProjectFile, seedBrowserProject } from './support/editorRoad';
import { fitToView } from '../../editor/scene/canvas/canvasView';

const site = useEditorSite({ webgl: true });

const encode = (text: string) => new TextEncoder().encode(text);

function node(type: string, name: string, x: number, y: number, w: number, h: number, props: Record<string, unknown> = {}, children: object[] = []) {
  return {
    id: name, name, type, visible: true, userSelect: true, x, y, w, h,
    rotation: 0, scaleX: 1, scaleY: 1, skewX: 0, skewY: 0, originX: 50, originY: 50, opacity: 1, zIndex: 0, props, children,
  };
}

function sceneFile(children: object[]) {
  return JSON.stringify({ version: 1, name: '', description: '', root: { ...node('container', '__root__', 0, 0, 1280, 720), name: 'Scene', children } }, null, 2);
}

const STAGE = sceneFile([
  node('container', 'row', 40, 40, 300, 80, { layout: 'row', gap: 10 }, [node('text', 'ra', 500, 500, 60, 30, { content: 'A' }), node('text', 'rb', 500, 500, 60, 30, { content: 'B' })]),
  node('container', 'grid', 400, 40, 200, 200, { layout: 'grid', gridColumns: 2 }, [node('text', 'g1', 0, 0, 50, 30), node('text', 'g2', 0, 0, 50, 30), node('text', 'g3', 0, 0, 50, 30)]),
  node('text', 'hello', 100, 300, 200, 50, { content: 'Hello', fontSize: 24 }),
  node('image', 'pic', 700, 40, 80, 80, { src: '' }),
  node('image', 'nine', 800, 40, 80, 80, { src: '', nineslice: true }),
  node('video', 'clip', 900, 40, 80, 80, { src: 'assets/media/intro.webm' }),
  node('button', 'go', 1000, 40, 120, 40, { action: 'changeScene', actionTarget: 'game' }),
  node('slider', 'vol', 700, 160, 120, 24, { min: 0, max: 10, value: 4, step: 1 }),
  node('checkbox', 'opt', 850, 160, 120, 24, { label: 'Sound', checked: true }),
  node('textinput', 'field', 1000, 160, 120, 30, { placeholder: 'Name', value: '' }),
  node('textinput', 'notes', 1000, 210, 120, 60, { multiline: true, value: 'Notes' }),
  node('scene', 'empty-instance', 700, 300, 100, 60, { scenePath: '' }),
  node('scene', 'lost-instance', 820, 300, 100, 60, { scenePath: 'assets/scenes/Gone.kvsc' }),
  node('scene', 'loop-instance', 940, 300, 200, 100, { scenePath: 'assets/scenes/Loop.kvsc' }),
  node('marker', 'spot', 650, 650, 0, 0),
  node('particles', 'spark', 1000, 500, 200, 200, { emissionRate: 200, sizeStart: 12, sizeEnd: 12, lifetimeMin: 2000, lifetimeMax: 2000, colorStart: '#ffffff', colorEnd: '#ffffff' }),
  node('container', 'lower', 100, 500, 100, 100, { background: '#334' }),
  node('container', 'upper', 100, 500, 100, 100, { background: '#445' }),
  node('container', 'thin', 400, 500, 30, 60, { background: '#556' }),
]);
// Loop instances the stage back: drawn inside the stage, its instance of the stage is a cycle.
const LOOP = sceneFile([node('scene', 'back', 0, 0, 100, 60, { scenePath: 'assets/scenes/Stage.kvsc' })]);

async function openStage(scene = 'Stage'): Promise<{ page: Page; errors: string[] }> {
  // A context of its own: the project and the persisted editor state of one test never reach another.
  const page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  await seedBrowserProject(page, 'Canvas', new Map([
    ['project.json', encode(JSON.stringify({ name: 'Canvas' }))],
    ['file-metas.json', encode(JSON.stringify({ version: 1, assets: {} }))],
    ['styles.json', encode('[]')],
    ['variables.json', encode('{}')],
    ['assets/scenes/Stage.kvsc', encode(STAGE)],
    ['assets/scenes/Loop.kvsc', encode(LOOP)],
    ['assets/scenes/Broken.kvsc', encode('{ "version": 1, "root": ')],
  ]));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).click();
  await openProjectFromHub(page, 'Canvas');
  await openFromFileBrowser(page, 'assets/scenes', scene);
  await page.locator('.scene-editor').waitFor();
  if (scene === 'Stage') await page.locator('.canvas-stage [data-wrapper-id="hello"]').waitFor();
  // The stage is fitted to the area once the scene's instances are in, which on a loaded machine
  // may be long after its nodes show: wait for the zoom a fit of the area gives, then until the
  // view holds still.
  const shown = () => page.evaluate(() => {
    const area = document.querySelector<HTMLElement>('.canvas-area')!;
    const stage = document.querySelector<HTMLElement>('.canvas-stage')!;
    return { area: [area.clientWidth, area.clientHeight], stage: [stage.offsetWidth, stage.offsetHeight], zoom: new DOMMatrix(getComputedStyle(stage).transform).a };
  });
  await expect.poll(async () => {
    const now = await shown();
    const fit = fitToView(now.area[0], now.area[1], now.stage[0], now.stage[1], false);
    return fit !== null && Math.abs(now.zoom - fit.zoom) < 0.005;
  }).toBe(true);
  let last = '';
  await expect.poll(async () => {
    const now = await page.evaluate(() => getComputedStyle(document.querySelector('.canvas-stage')!).transform);
    const still = now === last;
    last = now;
    return still;
  }, { interval: 250 }).toBe(true);
  return { page, errors };
}

const view = (page: Page) => page.evaluate(() => {
  const stage = document.querySelector<HTMLElement>('.canvas-stage')!;
  const m = new DOMMatrix(getComputedStyle(stage).transform);
  const box = stage.parentElement!.getBoundingClientRect();
  return { zoom: m.a, left: box.left + m.e, top: box.top + m.f };
});

/** The screen point of a scene point. */
async function at(page: Page, x: number, y: number): Promise<[number, number]> {
  const v = await view(page);
  return [v.left + x * v.zoom, v.top + y * v.zoom];
}

const selectedName = (page: Page) => page.locator('.scene-tree .tree-row.selected .name').textContent();
const nodeField = (page: Page, id: string) => page.evaluate((id) => {
  const wrapper = document.querySelector<HTMLElement>(`.canvas-stage [data-wrapper-id="${id}"]`)!;
  return { left: wrapper.style.left, top: wrapper.style.top, width: wrapper.style.width, transform: wrapper.style.transform };
}, id);

/** Waits until the selection's handles lie over the node: they are placed a frame after it is selected or changed. */
async function handlesOn(page: Page, id: string): Promise<void> {
  await expect.poll(() => page.evaluate((nodeId) => {
    const box = (element: Element | null) => {
      const r = element?.getBoundingClientRect();
      return r ? [r.left, r.top, r.width, r.height] : null;
    };
    const handles = box(document.querySelector('.selection-overlay'));
    const node = box(document.querySelector(`.canvas-stage [data-wrapper-id="${nodeId}"]`));
    return handles !== null && node !== null && handles.every((value, i) => Math.abs(value - node[i]) < 1);
  }, id)).toBe(true);
}

async function dropPath(page: Page, path: string, dragType: string, x: number, y: number): Promise<void> {
  await page.evaluate(({ path, dragType, x, y }) => {
    const area = document.querySelector('.canvas-area')!;
    const transfer = new DataTransfer();
    transfer.setData('text/plain', path);
    transfer.setData(dragType, '');
    area.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, clientX: x, clientY: y, bubbles: true, cancelable: true }));
    area.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, clientX: x, clientY: y, bubbles: true, cancelable: true }));
  }, { path, dragType, x, y });
}

describe('the scene canvas', () => {
  it('draws every kind of node with its captions and layouts, and a particle system that runs', async () => {
    const { page, errors } = await openStage();
    const text = (id: string) => page.locator(`.canvas-stage .scene-node-${id}`).first().innerText();
    await expect(text('hello')).resolves.toBe('Hello');
    await expect(text('pic')).resolves.toBe('[ no source ]');
    await expect(text('nine')).resolves.toBe('[ 9-slice ]');
    await expect(text('clip')).resolves.toBe('intro.webm');
    await expect(text('go')).resolves.toContain('→ game');
    await expect(text('empty-instance')).resolves.toBe('[ no scene ]');
    await expect(text('lost-instance')).resolves.toBe('[ scene not found ]');
    await page.locator('.scene-node-loop-instance .scene-node-back').waitFor();
    await expect(text('back')).resolves.toBe('[ cyclic reference ]');
    await expect(page.locator('.scene-node-vol input[type="range"]').inputValue()).resolves.toBe('4');
    await expect(page.locator('.scene-node-opt input[type="checkbox"]').isChecked()).resolves.toBe(true);
    await expect(text('opt')).resolves.toBe('Sound');
    await expect(page.locator('.scene-node-field input').getAttribute('placeholder')).resolves.toBe('Name');
    await expect(page.locator('.scene-node-notes textarea').inputValue()).resolves.toBe('Notes');
    await expect(page.locator('.canvas-stage').getAttribute('class')).resolves.toContain('scene-node-__root__');
    await expect(page.locator('.canvas-stage').getAttribute('data-se-id')).resolves.toMatch(/^se-/);

    // A row lays its children side by side whatever their x and y; a grid in two columns.
    const boxes = await page.evaluate(() => ['ra', 'rb', 'g1', 'g2', 'g3'].map((id) => {
      const r = document.querySelector(`[data-wrapper-id="${id}"]`)!.getBoundingClientRect();
      return [Math.round(r.left), Math.round(r.top)];
    }));
    expect(boxes[0][1]).toBe(boxes[1][1]);
    expect(boxes[1][0]).toBeGreaterThan(boxes[0][0]);
    expect(boxes[3][1]).toBe(boxes[2][1]);
    expect(boxes[4][0]).toBe(boxes[2][0]);
    expect(boxes[4][1]).toBeGreaterThan(boxes[2][1]);

    await page.waitForFunction(() => {
      const canvas = document.querySelector<HTMLCanvasElement>('.scene-node-spark canvas');
      const data = canvas?.getContext('2d')?.getImageData(0, 0, canvas.width, canvas.height).data;
      return data !== undefined && data.some((value, i) => i % 4 === 3 && value > 0);
    });
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('picks, cycles, drags with snapping, resizes, rotates and zooms under real pointer input', async () => {
    const { page, errors } = await openStage();
    // Two stacked nodes: the later one first, then the other, then back.
    const [sx, sy] = await at(page, 150, 550);
    await page.mouse.click(sx, sy);
    await expect(selectedName(page)).resolves.toBe('upper');
    await page.mouse.click(sx + 2, sy + 1);
    await expect(selectedName(page)).resolves.toBe('lower');
    await page.mouse.click(sx + 1, sy + 2);
    await expect(selectedName(page)).resolves.toBe('upper');

    // A drag to within the snap distance of the stage's left edge lands on it; further on it lets go.
    const { zoom } = await view(page);
    const [hx, hy] = await at(page, 200, 325);
    await page.mouse.move(hx, hy);
    await page.mouse.down();
    await page.mouse.move(hx - 95 * zoom, hy, { steps: 4 });
    await expect.poll(() => nodeField(page, 'hello').then((f) => f.left)).toBe('0px');
    await page.mouse.move(hx - 130 * zoom, hy, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => nodeField(page, 'hello').then((f) => Math.round(parseFloat(f.left)))).toBe(-30);

    // The thin node's left handle, 50 px to the right: 10 px wide, its left edge 50 px further.
    const [tx, ty] = await at(page, 415, 530);
    await page.mouse.click(tx, ty);
    await expect(selectedName(page)).resolves.toBe('thin');
    await handlesOn(page, 'thin');
    const handle = (await page.locator('.sel-handle.l').boundingBox())!;
    await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
    await page.mouse.down();
    await page.mouse.move(handle.x + handle.width / 2 + 50 * zoom, handle.y + handle.height / 2, { steps: 5 });
    await page.mouse.up();
    await expect.poll(() => nodeField(page, 'thin').then((f) => [Math.round(parseFloat(f.left)), parseFloat(f.width)])).toEqual([450, 10]);
    await handlesOn(page, 'thin');

    // A Shift rotation by 37 degrees stores 30.
    const rotate = (await page.locator('.rotate-handle.tr').boundingBox())!;
    const centre = await page.locator('.selection-overlay').boundingBox().then((b) => [b!.x + b!.width / 2, b!.y + b!.height / 2]);
    const start = [rotate.x + rotate.width / 2, rotate.y + rotate.height / 2];
    const radius = Math.hypot(start[0] - centre[0], start[1] - centre[1]);
    const angle = Math.atan2(start[1] - centre[1], start[0] - centre[0]) + (37 * Math.PI) / 180;
    await page.mouse.move(start[0], start[1]);
    await page.mouse.down();
    await page.keyboard.down('Shift');
    await page.mouse.move(centre[0] + radius * Math.cos(angle), centre[1] + radius * Math.sin(angle), { steps: 6 });
    await page.mouse.up();
    await page.keyboard.up('Shift');
    await expect.poll(() => nodeField(page, 'thin').then((f) => f.transform)).toBe('rotate(30deg)');

    // A press on a node keeps the pointer's moves to the pressed element until it is released.
    const helloBox = (await page.locator('.canvas-stage [data-wrapper-id="hello"]').boundingBox())!;
    const [px, py] = [helloBox.x + helloBox.width / 2, helloBox.y + helloBox.height / 2];
    await page.mouse.move(px, py);
    await page.mouse.down();
    const captured = () => page.evaluate(() => [...document.querySelectorAll('.canvas-area, .canvas-area *')].filter((element) => element.hasPointerCapture(1)).map((element) => element.closest('[data-wrapper-id]')?.getAttribute('data-wrapper-id') ?? element.className));
    await expect(captured()).resolves.toEqual(['hello']);
    await page.mouse.up();
    await expect(captured()).resolves.toEqual([]);

    // A middle-button drag pans the stage with the pointer; while it lasts the view scrolls and
    // the stage keeps its transform, which takes the pan once the button is released.
    const before = await view(page);
    const transform = () => page.evaluate(() => getComputedStyle(document.querySelector('.canvas-stage')!).transform);
    const heldTransform = await transform();
    const onScreen = () => page.locator('.canvas-stage [data-wrapper-id="hello"]').boundingBox().then((b) => [Math.round(b!.x), Math.round(b!.y)]);
    const helloBefore = await onScreen();
    await page.mouse.move(px, py);
    await page.mouse.down({ button: 'middle' });
    await page.mouse.move(px + 60, py + 40, { steps: 4 });
    await expect.poll(onScreen).toEqual([helloBefore[0] + 60, helloBefore[1] + 40]);
    await expect(transform()).resolves.toBe(heldTransform);
    await expect(captured()).resolves.toEqual(['canvas-area']);
    await page.mouse.up({ button: 'middle' });
    await expect.poll(() => view(page).then((v) => [Math.round(v.left - before.left), Math.round(v.top - before.top)])).toEqual([60, 40]);
    await expect(onScreen()).resolves.toEqual([helloBefore[0] + 60, helloBefore[1] + 40]);
    // The view scrolled by anything else (the browser bringing an element into view) is a pan too.
    const panned = await view(page);
    const stageX = () => page.evaluate(() => new DOMMatrix(getComputedStyle(document.querySelector('.canvas-stage')!).transform).e);
    const stageXBefore = await stageX();
    await page.evaluate(() => { document.querySelector('.canvas-view')!.scrollLeft -= 50; });
    await expect.poll(stageX).toBeCloseTo(stageXBefore + 50);
    await expect(view(page).then((v) => Math.round(v.left - panned.left))).resolves.toBe(50);

    // The wheel zooms within 0.05 and 4.
    const [wx, wy] = await at(page, 640, 360);
    await page.mouse.move(wx, wy);
    for (let i = 0; i < 25; i++) await page.mouse.wheel(0, -100);
    await expect.poll(() => view(page).then((v) => v.zoom)).toBeCloseTo(4);
    for (let i = 0; i < 50; i++) await page.mouse.wheel(0, 100);
    await expect.poll(() => view(page).then((v) => v.zoom)).toBeCloseTo(0.05);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('opens a node\'s menu by a right click, and shows a resting pointer the title and cursor of what lies under it', async () => {
    const { page, errors } = await openStage();
    // A right click on a node selects it and opens its menu: the right button's press, which
    // pans, leaves the pointer free, so the click's menu is the node's.
    const [hx, hy] = await at(page, 200, 325);
    await page.mouse.click(hx, hy, { button: 'right' });
    await page.locator('.context-menu').getByText('Convert to Scene', { exact: true }).waitFor();
    await expect(selectedName(page)).resolves.toBe('hello');
    await page.keyboard.press('Escape');
    await expect.poll(() => page.locator('.context-menu').count()).toBe(0);

    // A pointer resting on a sub-scene's origin handle is shown its title and its cursor, on a
    // node the node's cursor, on the stage neither.
    const origin = (await page.locator('.canvas-stage [data-wrapper-id="loop-instance"] > .scene-origin-handle').boundingBox())!;
    const [ox, oy] = [origin.x + origin.width / 2, origin.y + origin.height / 2];
    const underPointer = (x: number, y: number) => page.evaluate(([x, y]) => {
      const element = document.elementFromPoint(x, y)!;
      return { title: element.closest('[title]')?.getAttribute('title') ?? '', cursor: getComputedStyle(element).cursor };
    }, [x, y]);
    await page.mouse.move(ox, oy);
    await expect.poll(() => underPointer(ox, oy)).toEqual({ title: 'Sub-scene origin (0,0) - drag to move', cursor: 'move' });
    await page.mouse.move(hx, hy);
    await expect.poll(() => underPointer(hx, hy)).toEqual({ title: '', cursor: 'move' });
    const [ex, ey] = await at(page, 640, 450);
    await page.mouse.move(ex, ey);
    await expect.poll(() => underPointer(ex, ey)).toEqual({ title: '', cursor: 'default' });
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('adds an image dropped from the file manager at the pointer and refuses the open scene itself', async () => {
    const { page, errors } = await openStage();
    const [x, y] = await at(page, 321, 123);
    await dropPath(page, 'assets/images/hero.png', 'application/x-korvel-image', x, y);
    await page.locator('.scene-tree .tree-row .name', { hasText: 'image' }).waitFor();
    await expect(selectedName(page)).resolves.toBe('image');
    const id = await page.locator('.scene-tree .tree-row.selected').getAttribute('data-node-id');
    const added = await nodeField(page, id!);
    expect([Math.abs(parseFloat(added.left) - 321) <= 1, Math.abs(parseFloat(added.top) - 123) <= 1]).toEqual([true, true]);

    const before = await page.locator('.scene-tree .tree-row').count();
    await dropPath(page, 'assets/scenes/Stage.kvsc', 'application/x-korvel-scene', x, y);
    const dialog = page.getByRole('dialog', { name: 'Cannot Add Scene' });
    await expect(dialog.getByText("A scene can't be instanced inside itself.").isVisible()).resolves.toBe(true);
    await dialog.getByRole('button', { name: 'OK' }).click();
    await expect(page.locator('.scene-tree .tree-row').count()).resolves.toBe(before);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('names an unreadable file and writes over it only once the author chose to replace it', async () => {
    const { page, errors } = await openStage('Broken');
    const opened = page.getByRole('dialog', { name: 'Cannot Open Scene' });
    await expect(opened.innerText()).resolves.toContain('assets/scenes/Broken.kvsc');
    await opened.getByRole('button', { name: 'OK' }).click();
    await addFromContextMenu(page, '.scene-tree .root-row', 'Text');
    const save = page.locator('.scene-canvas .tool.save');
    const question = page.getByRole('dialog', { name: 'Replace Unreadable File?' });

    // Kept: the save has its say (its button is free again) and the file is as it was.
    await page.keyboard.press('Control+s');
    await expect(question.innerText()).resolves.toContain('could not be read');
    await question.getByRole('button', { name: 'Cancel' }).click();
    await page.locator('.scene-canvas .tool.save.dirty:not([disabled])').waitFor();
    expect(await readProjectFile(page, 'Canvas', 'assets/scenes/Broken.kvsc')).toBe('{ "version": 1, "root": ');

    // Replaced: the scene shown is the file now, and saving it again asks no more.
    await save.click();
    await question.getByRole('button', { name: 'Replace' }).click();
    await page.locator('.scene-canvas .tool.save:not(.dirty):not([disabled])').waitFor();
    const written = JSON.parse(await readProjectFile(page, 'Canvas', 'assets/scenes/Broken.kvsc'));
    expect(written.root.children.map((child: { type: string }) => child.type)).toEqual(['text']);
    await addFromContextMenu(page, '.scene-tree .root-row', 'Text');
    await save.and(page.locator('.dirty')).waitFor();
    await page.keyboard.press('Control+s');
    await page.locator('.scene-canvas .tool.save:not(.dirty):not([disabled])').waitFor();
    expect(JSON.parse(await readProjectFile(page, 'Canvas', 'assets/scenes/Broken.kvsc')).root.children).toHaveLength(2);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('converts a node to a scene under a safe, free name only', async () => {
    const { page, errors } = await openStage();
    const convert = async (name: string) => {
      await page.locator('.scene-tree .tree-row[data-node-id="thin"]').click({ button: 'right' });
      await page.locator('.context-menu').getByText('Convert to Scene', { exact: true }).click();
      const prompt = page.getByRole('dialog', { name: 'Convert to Scene' });
      await prompt.getByRole('textbox').fill(name);
      await prompt.getByRole('button', { name: 'Create' }).click();
    };
    for (const [name, says] of [['a/b', 'a slash'], ['..', 'relative'], ['Loop', 'Loop.kvsc']]) {
      await convert(name);
      const refused = page.getByRole('dialog', { name: 'Cannot Create File' });
      await expect(refused.innerText()).resolves.toContain(says);
      await refused.getByRole('button', { name: 'OK' }).click();
      await expect(page.locator('.canvas-stage .scene-node-thin').getAttribute('class')).resolves.toContain('canvas-node--container');
    }
    await convert('Panel');
    await expect.poll(() => page.locator('.canvas-stage .scene-node-thin').getAttribute('class')).toContain('canvas-node--scene');
    await page.locator('.fm-tile-name', { hasText: 'Panel' }).waitFor();
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('opens the view options under their button by a click, and a choice there takes effect', async () => {
    const { page, errors } = await openStage();
    const options = page.locator('.scene-canvas .canvas-toolbar').getByRole('button', { name: 'View options' });
    const menu = page.locator('.context-menu');
    const grid = page.locator('.scene-canvas .dot-grid');
    const shown = await grid.count();
    await options.click();
    // The click that opens the menu must not reach the page, where any click closes it.
    await menu.getByText('Grid', { exact: true }).waitFor();
    await page.waitForTimeout(200);
    expect(await menu.isVisible()).toBe(true);
    await menu.getByText('Grid', { exact: true }).click();
    await menu.waitFor({ state: 'detached' });
    expect(await grid.count()).toBe(1 - shown);
    // A second press opens it again; a click elsewhere closes it.
    await options.click();
    await menu.getByText('Grid', { exact: true }).waitFor();
    await page.locator('.scene-tree').click({ position: { x: 5, y: 5 } });
    await menu.waitFor({ state: 'detached' });
    expect(errors).toEqual([]);
    await page.context().close();
  });
});
