// A happy-dom page with runtime/sceneBase.js evaluated in it, a clock that drives its
// animation frames and timers by hand, and computed animations set per class, since
// happy-dom runs no CSS animations itself.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { Window } from 'happy-dom';

const SOURCE = readFileSync(fileURLToPath(new URL('../sceneBase.js', import.meta.url)), 'utf8');

export interface ClassAnimation {
  name: string;
  duration: string;
  iterationCount?: string;
  delay?: string;
}

export interface SceneBaseLike {
  vars: Record<string, unknown>;
  dom: Record<string, HelperElement> | null;
  attachedScenes?: unknown[];
  startAttachedScenes(): void;
  onUnmounted(): void;
  getLocalVar(id: string, defaultValue?: unknown): unknown;
  setLocalVar(id: string, value: unknown): void;
  _setupDomHelpers(): void;
  [member: string]: unknown;
}

/** An element with the operations that sceneBase attaches. */
export type HelperElement = HTMLElement & {
  hide(): void; show(): void; isHidden(): boolean; toggleVisibility(): void;
  disableEvents(): void; enableEvents(): void;
  getState(): string | null; setState(state: unknown, repeat?: boolean): Promise<void>;
  play(clip?: string): void; pause(): void; resume(): void; stop(): void; restart(clip?: string): void;
  start(): unknown; burst(n?: number): unknown;
  __kvanimEvents?: unknown;
  _particleEngine?: unknown;
};

interface Scheduled { at: number; id: number; fn: (now: number) => void }

export class ScenePage {
  readonly window = new Window({ url: 'http://localhost/' });
  readonly document = this.window.document as unknown as Document;
  readonly errors: unknown[][] = [];
  readonly warnings: unknown[][] = [];
  /** Animation declared by each class, in cascade order (a later class wins). */
  readonly classAnimations = new Map<string, ClassAnimation>();
  now = 0;
  private frames: Scheduled[] = [];
  private timers: Scheduled[] = [];
  private nextId = 1;
  readonly sceneBase: SceneBaseLike;

  /** `existingScenes` stands for a registry that page scripts made before sceneBase.js ran. */
  constructor(existingScenes?: Record<string, unknown>) {
    const win = this.window as unknown as Window & { scenes?: { sceneBase: SceneBaseLike } };
    if (existingScenes) (win as unknown as { scenes: unknown }).scenes = existingScenes;
    const globals: Record<string, unknown> = {
      window: win,
      document: this.document,
      performance: { now: () => this.now },
      requestAnimationFrame: (fn: (now: number) => void) => this.schedule(this.frames, this.now, fn),
      cancelAnimationFrame: (id: number) => { this.frames = this.frames.filter((f) => f.id !== id); },
      setTimeout: (fn: () => void, ms = 0) => this.schedule(this.timers, this.now + ms, fn),
      clearTimeout: (id: number) => { this.timers = this.timers.filter((t) => t.id !== id); },
      getComputedStyle: (el: Element) => this.computedStyle(el),
      logError: (...args: unknown[]) => this.errors.push(args),
      logWarning: (...args: unknown[]) => this.warnings.push(args),
    };
    new Function(...Object.keys(globals), SOURCE)(...Object.values(globals));
    this.sceneBase = win.scenes!.sceneBase;
  }

  private schedule(list: Scheduled[], at: number, fn: (now: number) => void): number {
    const id = this.nextId++;
    list.push({ at, id, fn });
    return id;
  }

  /** Runs one animation frame at time t: every callback requested before it. */
  frame(t: number): void {
    this.runTimersUntil(t);
    this.now = t;
    const due = this.frames;
    this.frames = [];
    for (const f of due) f.fn(t);
  }

  /** Frames every `step` ms from now (exclusive) up to `until` (inclusive). */
  framesUntil(until: number, step = 16): void {
    for (let t = this.now + step; t < until; t += step) this.frame(t);
    this.frame(until);
  }

  runTimersUntil(t: number): void {
    for (;;) {
      const next = this.timers.filter((x) => x.at <= t).sort((a, b) => a.at - b.at)[0];
      if (!next) break;
      this.timers = this.timers.filter((x) => x !== next);
      this.now = next.at;
      next.fn(this.now);
    }
    this.now = Math.max(this.now, t);
  }

  get pendingFrames(): number {
    return this.frames.length;
  }

  private computedStyle(el: Element) {
    let animation: ClassAnimation | undefined;
    for (const [cls, anim] of this.classAnimations) if (el.classList.contains(cls)) animation = anim;
    return {
      display: el.classList.contains('kv-hidden') ? 'none' : 'block',
      animationName: animation?.name ?? 'none',
      animationDuration: animation?.duration ?? '0s',
      animationIterationCount: animation?.iterationCount ?? '1',
      animationDelay: animation?.delay ?? '0s',
    };
  }

  /** An element in the page with the given classes and data attributes. */
  element(className: string, dataset: Record<string, string> = {}, tag = 'div'): HelperElement {
    const el = this.document.createElement(tag) as HelperElement;
    el.className = className;
    Object.assign(el.dataset, dataset);
    this.document.body.appendChild(el);
    return el;
  }

  /** A scene object over sceneBase whose dom holds the given elements, helpers attached. */
  mount(dom: Record<string, HelperElement>, members: Record<string, unknown> = {}): SceneBaseLike {
    const scene = Object.assign(Object.create(this.sceneBase) as SceneBaseLike, { vars: {} }, members);
    scene.dom = { root: this.element('test-container'), ...dom };
    scene._setupDomHelpers();
    return scene;
  }

  animationEnd(el: Element, animationName: string, target: Element = el): void {
    const AnimationEvent = this.window.AnimationEvent as unknown as typeof globalThis.AnimationEvent;
    target.dispatchEvent(new AnimationEvent('animationend', { animationName, bubbles: true }));
  }
}

/** Whether a promise has settled once pending microtasks have run. */
export async function isSettled(promise: Promise<unknown>): Promise<boolean> {
  let settled = false;
  void promise.then(() => { settled = true; });
  for (let i = 0; i < 5; i++) await Promise.resolve();
  return settled;
}
