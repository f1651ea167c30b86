// What a scene editor lends the animation window: the animator node the author is on, the
// scene script's handler checks, and where the window's edits go. The scene editor makes
// one session and provides it to its own panels; the animation window is a panel of the
// frame, outside the scene editor's components, so the editor also offers the session
// there while it is open.
import { computed, inject, provide, shallowRef, type ComputedRef, type InjectionKey, type ShallowRef } from 'vue';
import type { AnimationNode } from '../nodeDescendants';

/** An animator node as the window edits it: the scene document's own object. */
export type AnimatorNode = AnimationNode & { props: Record<string, unknown> };

export interface AnimatorSessionHost {
  /** Adds a method of that name to the scene script. */
  addHandlerFn(name: string): void;
  /** True when the scene script has a method of that name. */
  handlerFnExists(name: string): boolean;
  /** Called after every edit the window makes to the node. */
  changed(): void;
}

export interface AnimatorSession extends AnimatorSessionHost {
  /** The animator node the window edits, or null. */
  readonly node: ComputedRef<AnimatorNode | null>;
  /** Makes `node` (null: none) the one the window edits. */
  edit(node: AnimatorNode | null): void;
}

export function createAnimatorSession(host: AnimatorSessionHost): AnimatorSession {
  const node = shallowRef<AnimatorNode | null>(null);
  return {
    node: computed(() => node.value),
    edit: (next) => { node.value = next; },
    addHandlerFn: (name) => host.addHandlerFn(name),
    handlerFnExists: (name) => host.handlerFnExists(name),
    changed: () => host.changed(),
  };
}

const SESSION: InjectionKey<AnimatorSession> = Symbol('animatorSession');
const offered = shallowRef<AnimatorSession | null>(null);

/**
 * Provides `session` to the calling component's descendants and offers it to the animation
 * window; answers the function that takes the offer back (only while it is still the one on offer).
 */
export function provideAnimatorSession(session: AnimatorSession): () => void {
  provide(SESSION, session);
  offered.value = session;
  return () => {
    if (offered.value === session) offered.value = null;
  };
}

/** The session of the scene editor a component sits in, or null outside one. */
export function injectAnimatorSession(): AnimatorSession | null {
  return inject(SESSION, null);
}

/** The session on offer to the animation window, or null while no scene editor offers one. */
export function offeredAnimatorSession(): Readonly<ShallowRef<AnimatorSession | null>> {
  return offered;
}
