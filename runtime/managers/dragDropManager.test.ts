import { afterEach, describe, expect, it } from 'vitest';
import type { Window } from 'happy-dom';
import { loadRuntime, type RuntimeWindow } from '../../tests/support/runtime';

// happy-dom has no layout: the stage's rendered size, the draggable's offsets and
// what lies under the pointer are given by the test. Offsets follow the inline
// left and top, as they do for an absolutely placed element.

interface DropData { dragGroup: string; el: HTMLElement; zoneEl: HTMLElement }
interface DragDropApi {
  registerDraggable(el: HTMLElement, options?: { dragGroup?: string; dragReturnOnInvalidDrop?: boolean }): void;
  registerDropZone(el: HTMLElement, options?: { acceptGroups?: string; onDrop?: (data: DropData) => unknown; highlightOnHover?: boolean }): void;
}

let pages: RuntimeWindow[] = [];

function defineLayout(el: HTMLElement, values: Record<string, unknown>) {
  for (const [name, value] of Object.entries(values)) Object.defineProperty(el, name, { configurable: true, get: () => value });
}

function open({ scale = 1, withParent = true } = {}) {
  const runtime = loadRuntime({ scripts: ['store.js', 'managers/dragDropManager.js'] });
  pages.push(runtime);
  const window = runtime.window as Window;
  const document = window.document as unknown as Document;
  const stage = document.getElementById('app')!;
  defineLayout(stage, {
    offsetWidth: 1000, offsetHeight: 800,
    getBoundingClientRect: () => ({ left: 0, top: 0, width: 1000 * scale, height: 800 * scale }),
  });
  const item = document.createElement('img');
  item.style.left = '50px';
  item.style.top = '40px';
  item.style.zIndex = '3';
  Object.defineProperty(item, 'offsetParent', { configurable: true, get: () => (withParent ? stage : null) });
  Object.defineProperty(item, 'offsetLeft', { configurable: true, get: () => parseFloat(item.style.left) || 0 });
  Object.defineProperty(item, 'offsetTop', { configurable: true, get: () => parseFloat(item.style.top) || 0 });
  stage.append(item);

  const zone = (name: string) => {
    const el = document.createElement('div');
    el.id = name;
    el.append(document.createElement('span'));
    stage.append(el);
    return el;
  };
  // Topmost first, as elementsFromPoint answers; the dragged element is always on top.
  let under: Element[] = [];
  Object.assign(document, { elementsFromPoint: () => [item, ...under, stage] });
  const pointer = (type: string, x: number, y: number, init: { button?: number } = {}) => {
    const event = new window.PointerEvent(type, { pointerId: 1, button: 0, clientX: x, clientY: y, bubbles: true, cancelable: true, ...init });
    item.dispatchEvent(event as unknown as Event);
    return event;
  };
  return {
    runtime, item, zone, pointer,
    manager: runtime.run<DragDropApi>('DragDropManager'),
    over(...elements: Element[]) { under = elements; },
    position: () => [item.style.left, item.style.top],
  };
}

afterEach(async () => {
  await Promise.all(pages.map((page) => page.close()));
  pages = [];
});

describe('dragging', () => {
  it.each([
    [1, ['150px', '90px']],
    [0.5, ['250px', '140px']],
    [2, ['100px', '65px']],
  ])('at stage scale %s a move of 100 by 50 screen pixels places the element at %j', (scale, expected) => {
    const { manager, item, pointer, position } = open({ scale });
    manager.registerDraggable(item);
    expect([item.draggable, item.style.touchAction]).toEqual([false, 'none']);
    const down = pointer('pointerdown', 300, 300);
    expect(down.defaultPrevented).toBe(true);
    expect(item.hasPointerCapture(1)).toBe(true);
    expect(item.style.zIndex).toBe('9999');
    pointer('pointermove', 400, 350);
    expect(position()).toEqual(expected);
    pointer('pointerup', 400, 350);
    expect(item.style.zIndex).toBe('3');
    expect(item.hasPointerCapture(1)).toBe(false);
  });

  it('ignores other buttons and moves without a drag', () => {
    const { manager, item, pointer, position } = open();
    manager.registerDraggable(item);
    pointer('pointerdown', 300, 300, { button: 2 });
    pointer('pointermove', 400, 400);
    expect(position()).toEqual(['50px', '40px']);
    expect(item.style.zIndex).toBe('3');
  });

  it('returns the element on a drop outside every zone, or leaves it there when asked to', () => {
    for (const [returns, expected] of [[true, ['50px', '40px']], [false, ['150px', '140px']]] as const) {
      const { manager, item, pointer, position } = open();
      manager.registerDraggable(item, { dragReturnOnInvalidDrop: returns });
      pointer('pointerdown', 0, 0);
      pointer('pointermove', 100, 100);
      pointer('pointerup', 100, 100);
      expect(position()).toEqual(expected);
    }
  });

  it('moves nothing without an offset parent but still drops into a zone', () => {
    const { manager, item, zone, pointer, position, over } = open({ withParent: false });
    const drops: DropData[] = [];
    const basket = zone('basket');
    manager.registerDropZone(basket, { onDrop: (data) => { drops.push(data); } });
    manager.registerDraggable(item);
    pointer('pointerdown', 0, 0);
    over(basket);
    pointer('pointermove', 100, 100);
    pointer('pointerup', 100, 100);
    expect(position()).toEqual(['50px', '40px']);
    expect(drops).toHaveLength(1);
  });
});

describe('drop zones', () => {
  it.each([
    ['fruit, veg', 'veg', true],
    ['fruit, veg', 'toy', false],
    [' fruit ,, veg ', 'fruit', true],
    ['', '', true],
    ['', 'toy', true],
    ['fruit', '', false],
  ])('a zone accepting "%s" takes the group "%s": %s', (acceptGroups, dragGroup, accepted) => {
    const { manager, item, zone, pointer, position, over } = open();
    const drops: DropData[] = [];
    const basket = zone('basket');
    manager.registerDropZone(basket, { acceptGroups, onDrop: (data) => { drops.push(data); } });
    manager.registerDraggable(item, { dragGroup });
    expect(basket.dataset.dropzone).toBe('true');
    pointer('pointerdown', 0, 0);
    // The pointer is over a child of the zone: the zone is its nearest marked ancestor.
    over(basket.firstElementChild!);
    pointer('pointermove', 30, 20);
    expect(basket.classList.contains('kv-dragdrop-hover')).toBe(accepted);
    pointer('pointerup', 30, 20);
    expect(basket.classList.contains('kv-dragdrop-hover')).toBe(false);
    expect(drops).toEqual(accepted ? [{ dragGroup, el: item, zoneEl: basket }] : []);
    expect(position()).toEqual(accepted ? ['80px', '60px'] : ['50px', '40px']);
  });

  it('moves the hover class from zone to zone, only where highlighting is on', () => {
    const { manager, item, zone, pointer, over } = open();
    const [left, right, quiet] = [zone('left'), zone('right'), zone('quiet')];
    manager.registerDropZone(left);
    manager.registerDropZone(right);
    manager.registerDropZone(quiet, { highlightOnHover: false });
    manager.registerDraggable(item);
    const hovered = () => [left, right, quiet].filter((el) => el.classList.contains('kv-dragdrop-hover')).map((el) => el.id);
    pointer('pointerdown', 0, 0);
    over(left);
    pointer('pointermove', 10, 0);
    expect(hovered()).toEqual(['left']);
    over(right, left);
    pointer('pointermove', 20, 0);
    expect(hovered()).toEqual(['right']);
    over(quiet);
    pointer('pointermove', 30, 0);
    expect(hovered()).toEqual([]);
    over();
    pointer('pointermove', 40, 0);
    expect(hovered()).toEqual([]);
  });

  it('replaces the record when a zone is registered again, and reports a failing onDrop', () => {
    const { manager, item, zone, pointer, over, runtime } = open();
    const basket = zone('basket');
    manager.registerDropZone(basket, { acceptGroups: 'toy' });
    manager.registerDropZone(basket, { acceptGroups: 'fruit', onDrop: () => { throw new Error('drop broke'); } });
    manager.registerDraggable(item, { dragGroup: 'fruit' });
    pointer('pointerdown', 0, 0);
    over(basket);
    pointer('pointermove', 5, 5);
    pointer('pointerup', 5, 5);
    expect(item.style.left).toBe('55px');
    const errors = runtime.console.filter((entry) => entry.level === 'error');
    expect(errors.map((entry) => String(entry.args[1]))).toEqual(['DragDropManager: onDrop failed:']);
  });
});

describe('cancelled pointers', () => {
  it.each(['pointercancel', 'lostpointercapture'])('%s ends the drag as a drop outside every zone', (type) => {
    const { manager, item, zone, pointer, over, position } = open();
    const drops: DropData[] = [];
    const basket = zone('basket');
    manager.registerDropZone(basket, { onDrop: (data) => { drops.push(data); } });
    manager.registerDraggable(item);
    pointer('pointerdown', 0, 0);
    over(basket);
    pointer('pointermove', 100, 100);
    expect(basket.classList.contains('kv-dragdrop-hover')).toBe(true);
    pointer(type, 100, 100);
    expect(position()).toEqual(['50px', '40px']);
    expect(item.style.zIndex).toBe('3');
    expect(basket.classList.contains('kv-dragdrop-hover')).toBe(false);
    expect(item.hasPointerCapture(1)).toBe(false);
    // The drag is over: neither a later move nor a later release does anything.
    pointer('pointermove', 200, 200);
    pointer('pointerup', 200, 200);
    expect(position()).toEqual(['50px', '40px']);
    expect(drops).toEqual([]);
  });
});
