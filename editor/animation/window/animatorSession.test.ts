// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { createApp, h, onBeforeUnmount } from 'vue';
import {
  createAnimatorSession, injectAnimatorSession, offeredAnimatorSession, provideAnimatorSession, type AnimatorSession,
} from './animatorSession';

function session(): AnimatorSession {
  return createAnimatorSession({ addHandlerFn: vi.fn(), handlerFnExists: () => false, changed: vi.fn() });
}

/** Mounts an editor that provides `offered`, with a panel inside that injects what it is given. */
function mountEditor(offered: AnimatorSession) {
  const seen: (AnimatorSession | null)[] = [];
  const panel = { setup() { seen.push(injectAnimatorSession()); return () => null; } };
  const app = createApp({
    setup() {
      onBeforeUnmount(provideAnimatorSession(offered));
      return () => h(panel);
    },
  });
  app.mount(document.createElement('div'));
  return { seen, unmount: () => app.unmount() };
}

describe('the animator session', () => {
  it('reaches the editor\'s own panels and the animation window, and is taken back only by its editor', () => {
    const a = session();
    const b = session();
    const first = mountEditor(a);
    expect(first.seen).toEqual([a]);
    expect(offeredAnimatorSession().value).toBe(a);
    // A second editor offers its own; the first closing later leaves that one on offer.
    const second = mountEditor(b);
    first.unmount();
    expect(offeredAnimatorSession().value).toBe(b);
    second.unmount();
    expect(offeredAnimatorSession().value).toBeNull();
  });

  it('holds the node it is told to edit and passes the window\'s calls to its editor', () => {
    const host = { addHandlerFn: vi.fn(), handlerFnExists: (name: string) => name === 'onHit', changed: vi.fn() };
    const current = createAnimatorSession(host);
    const node = { id: 'ani-1', type: 'animator', props: {} };
    expect(current.node.value).toBeNull();
    current.edit(node);
    expect(current.node.value).toBe(node);
    current.addHandlerFn('onEnd');
    current.changed();
    expect(host.addHandlerFn).toHaveBeenCalledWith('onEnd');
    expect(host.changed).toHaveBeenCalledOnce();
    expect([current.handlerFnExists('onHit'), current.handlerFnExists('onEnd')]).toEqual([true, false]);
    current.edit(null);
    expect(current.node.value).toBeNull();
  });
});
