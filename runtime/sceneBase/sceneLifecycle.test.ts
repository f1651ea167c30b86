import { describe, expect, it, vi } from 'vitest';
import { ScenePage } from './scenePage';

describe('sceneBase lifecycle', () => {
  it('starts a scene, then each attached scene recursively, then the scene itself', () => {
    const page = new ScenePage();
    const order: string[] = [];
    const make = (name: string, attachedScenes: unknown[] = []) => Object.assign(Object.create(page.sceneBase), {
      attachedScenes,
      onEnter: () => order.push(`${name}.enter`),
      onStart: () => order.push(`${name}.start`),
    });
    const inner = make('inner');
    const hud = make('hud', [inner]);
    const plain = Object.create(page.sceneBase); // a sub-scene without any hook
    make('main', [hud, plain]).startAttachedScenes();
    expect(order).toEqual(['main.enter', 'hud.enter', 'inner.enter', 'inner.start', 'hud.start', 'main.start']);
  });

  it('does not await an asynchronous onEnter', () => {
    const page = new ScenePage();
    const order: string[] = [];
    const scene = Object.assign(Object.create(page.sceneBase), {
      attachedScenes: [],
      onEnter: async () => { await Promise.resolve(); order.push('enter done'); },
      onStart: () => order.push('start'),
    });
    scene.startAttachedScenes();
    expect(order).toEqual(['start']);
  });

  it('unmounts: onExit first, then attached scenes, then the root leaves the page', () => {
    const page = new ScenePage();
    const order: string[] = [];
    const child = { onUnmounted: vi.fn(() => order.push('child')) };
    const onExit = vi.fn(() => order.push('exit'));
    const scene = page.mount({}, { onExit });
    scene.attachedScenes = [child];
    const root = scene.dom!.root;
    expect(root.isConnected).toBe(true);
    scene.onUnmounted();
    expect(order).toEqual(['exit', 'child']);
    expect(root.isConnected).toBe(false);
    expect(scene.dom).toBeNull();
    // unmounting again only runs onExit
    scene.onUnmounted();
    expect(onExit).toHaveBeenCalledTimes(2);
    expect(child.onUnmounted).toHaveBeenCalledOnce();
  });

  it('reads local variables that exist, even undefined ones, and the default otherwise', () => {
    const page = new ScenePage();
    const scene = page.mount({}, { vars: { hp: 3, gone: null } });
    expect(scene.getLocalVar('x', 5)).toBe(5);
    expect(scene.getLocalVar('x')).toBeNull();
    expect(scene.getLocalVar('gone', 1)).toBeNull();
    expect(scene.getLocalVar('hp', 0)).toBe(3);
    expect(scene.getLocalVar('toString', 'none')).toBe('none');
    scene.setLocalVar('x', undefined);
    expect(scene.getLocalVar('x', 5)).toBeUndefined();
    scene.setLocalVar('__proto__', { hp: 99 });
    expect(scene.getLocalVar('__proto__')).toEqual({ hp: 99 });
    expect(Object.getPrototypeOf(scene.vars)).toBe(Object.prototype);
  });

  it('keeps an existing scene registry and adds sceneBase to it', () => {
    const intro = { vars: {} };
    const registry: Record<string, unknown> = { intro };
    const page = new ScenePage(registry);
    expect((page.window as unknown as { scenes: unknown }).scenes).toBe(registry);
    expect(registry.intro).toBe(intro);
    expect(registry.sceneBase).toBe(page.sceneBase);
    expect(page.sceneBase.dom).toBeNull();
    expect(page.sceneBase.vars).toEqual({});
  });
});

describe('visibility and input operations', () => {
  it('hides, shows and toggles through the kv-hidden class, on the root too', () => {
    const page = new ScenePage();
    const door = page.element('scene-door');
    const scene = page.mount({ door });
    const root = scene.dom!.root;
    for (const el of [door, root]) {
      expect(el.isHidden()).toBe(false);
      el.hide();
      expect(el.classList.contains('kv-hidden')).toBe(true);
      expect(el.isHidden()).toBe(true);
      el.show();
      expect(el.isHidden()).toBe(false);
      el.toggleVisibility();
      expect(el.isHidden()).toBe(true);
      el.toggleVisibility();
      expect(el.isHidden()).toBe(false);
    }
    // the root has no base class, so no state operations
    expect(root.getState).toBeUndefined();
    expect(door.getState()).toBeNull();
  });

  it('blocks pointer input until enableEvents, however often it was disabled', () => {
    const page = new ScenePage();
    const button = page.element('scene-btn');
    const inner = page.document.createElement('span');
    button.appendChild(inner);
    const clicks = vi.fn();
    inner.addEventListener('click', clicks);
    page.mount({ button });

    button.disableEvents();
    button.disableEvents();
    expect(button.style.pointerEvents).toBe('none');
    expect(button.dataset.hoverDisabled).toBe('true');
    inner.dispatchEvent(new page.window.MouseEvent('click', { bubbles: true }) as unknown as Event);
    inner.dispatchEvent(new page.window.MouseEvent('mousedown', { bubbles: true }) as unknown as Event);
    expect(clicks).not.toHaveBeenCalled();

    button.enableEvents();
    expect(button.style.pointerEvents).toBe('');
    expect(button.dataset.hoverDisabled).toBeUndefined();
    inner.dispatchEvent(new page.window.MouseEvent('click', { bubbles: true }) as unknown as Event);
    expect(clicks).toHaveBeenCalledOnce();
  });
});

describe('particle operations', () => {
  it('forward to the engine that the canvas holds once it exists', () => {
    const page = new ScenePage();
    const sparks = page.element('scene-par-1', { particles: 'true' }, 'canvas');
    page.mount({ sparks });
    // before the engine is created the operations do nothing
    expect(() => { sparks.start(); sparks.burst(5); sparks.stop(); }).not.toThrow();

    const engine = { start: vi.fn(), stop: vi.fn(), pause: vi.fn(), resume: vi.fn(), burst: vi.fn() };
    sparks._particleEngine = engine;
    sparks.start();
    sparks.pause();
    sparks.resume();
    sparks.burst(12);
    sparks.burst();
    sparks.stop();
    expect(engine.start).toHaveBeenCalledOnce();
    expect(engine.pause).toHaveBeenCalledOnce();
    expect(engine.resume).toHaveBeenCalledOnce();
    expect(engine.burst.mock.calls).toEqual([[12], []]);
    expect(engine.stop).toHaveBeenCalledOnce();
    expect(sparks.play).toBeUndefined();
  });
});
