// A pool of build workers, one per core and at most four. Tasks go to the least busy
// worker; each answer settles its own promise, so callers keep their own order by
// awaiting in the order they asked. Idle workers are let go after a while, unless the
// pool was warmed up for an open project.
import type { CompressedEntry } from '../archive/compressEntry';
import type { SceneJob } from '../sceneJob';
import { inThreadTasks, type BuildTaskReply, type BuildTaskRequest, type BuildTasks, type SceneEntry } from './buildTasks';

/** What the pool needs of a worker; tests give it stand-ins. */
export interface TaskPort {
  postMessage(message: BuildTaskRequest, transfer?: Transferable[]): void;
  onmessage: ((event: MessageEvent<BuildTaskReply>) => void) | null;
  onerror: ((event: ErrorEvent) => void) | null;
  terminate(): void;
}

export const MAX_BUILD_WORKERS = 4;
export const IDLE_MS = 60_000;

interface Slot {
  port: TaskPort;
  busy: number;
}

export class BuildWorkerPool implements BuildTasks {
  private slots: Slot[] = [];
  private readonly waiting = new Map<number, { resolve: (reply: BuildTaskReply) => void; reject: (e: Error) => void; slot: Slot }>();
  private nextId = 1;
  /** Set once a worker could not start or died; the tasks then stay in the thread. */
  private broken = false;
  private idleTimer: ReturnType<typeof setTimeout> | undefined;
  /** Set by `warmUp`: idle workers are kept. */
  private kept = false;

  constructor(private readonly size: number, private readonly createPort: () => TaskPort) {}

  // A worker that cannot start or dies (a page whose scheme allows no module workers,
  // say) costs speed, not the build: its tasks run here instead, with the same result.
  minify(text: string, asModule: boolean): Promise<string> {
    return this.run({ id: 0, task: 'minify', text, asModule })
      .then((reply) => (reply.ok && reply.text !== undefined ? reply.text : text), () => inThreadTasks.minify(text, asModule));
  }

  compress(bytes: Uint8Array): Promise<CompressedEntry> {
    return this.run({ id: 0, task: 'compress', bytes }).then((reply) => {
      if (!reply.ok || !reply.entry) throw new Error(reply.ok ? 'build worker gave no data' : reply.error);
      return reply.entry;
    }, () => inThreadTasks.compress(bytes));
  }

  scene(job: SceneJob, minify: boolean): Promise<SceneEntry> {
    return this.run({ id: 0, task: 'scene', job, minify }).then((reply) => {
      if (!reply.ok || !reply.scene) throw new Error(reply.ok ? 'build worker gave no scene' : reply.error);
      return reply.scene;
    }, () => inThreadTasks.scene(job, minify));
  }

  /**
   * Starts every worker now, each with an empty task, so a first build does not wait for them
   * to load, and keeps them from then on: a pool let go while the author looks at the project
   * would make the next Play start and compile them again.
   */
  warmUp(): void {
    this.kept = true;
    clearTimeout(this.idleTimer);
    const starting = Math.max(0, this.size - this.slots.length);
    for (let i = 0; i < starting; i++) void this.run({ id: 0, task: 'compress', bytes: new Uint8Array(0) }).catch(() => undefined);
  }

  private slot(): Slot {
    clearTimeout(this.idleTimer);
    const free = this.slots.find((s) => s.busy === 0);
    if (free) return free;
    if (this.slots.length < this.size) {
      const slot: Slot = { port: this.createPort(), busy: 0 };
      slot.port.onmessage = (event) => this.answer(event.data);
      slot.port.onerror = (event) => this.fail(slot, new Error(`build worker failed: ${event.message}`));
      this.slots.push(slot);
      return slot;
    }
    return this.slots.reduce((a, b) => (b.busy < a.busy ? b : a));
  }

  private run(request: BuildTaskRequest): Promise<BuildTaskReply> {
    if (this.broken) return Promise.reject(new Error('build workers unavailable'));
    let slot: Slot;
    try {
      slot = this.slot();
    } catch (e) {
      this.broken = true;
      console.warn('[BuildManager] build workers unavailable, building in the page:', e);
      return Promise.reject(e);
    }
    const id = this.nextId++;
    slot.busy++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject, slot });
      slot.port.postMessage({ ...request, id });
    });
  }

  private settle(id: number): { resolve: (reply: BuildTaskReply) => void; reject: (e: Error) => void } | undefined {
    const waiter = this.waiting.get(id);
    if (!waiter) return undefined;
    this.waiting.delete(id);
    waiter.slot.busy--;
    if (this.waiting.size === 0 && !this.kept) this.idleTimer = setTimeout(() => this.close(), IDLE_MS);
    return waiter;
  }

  private answer(reply: BuildTaskReply): void {
    this.settle(reply.id)?.resolve(reply);
  }

  private fail(slot: Slot, error: Error): void {
    if (!this.broken) console.warn('[BuildManager] a build worker failed, building in the page:', error.message);
    this.broken = true;
    slot.port.terminate();
    this.slots = this.slots.filter((s) => s !== slot);
    for (const [id, waiter] of [...this.waiting]) if (waiter.slot === slot) this.settle(id)?.reject(error);
  }

  close(): void {
    clearTimeout(this.idleTimer);
    for (const slot of this.slots) slot.port.terminate();
    this.slots = [];
  }
}

/** One worker per core, at most four. */
export function buildWorkerCount(cores = typeof navigator === 'undefined' ? 1 : navigator.hardwareConcurrency || 1): number {
  return Math.max(1, Math.min(MAX_BUILD_WORKERS, cores));
}

export function createBuildWorker(): TaskPort {
  return new Worker(new URL('./buildWorker.ts', import.meta.url), { type: 'module', name: 'korvel-build' }) as unknown as TaskPort;
}

let shared: BuildTasks | null = null;

/** Starts the page's build workers ahead of the first build; nothing where there are none. */
export function warmUpBuildTasks(): void {
  const tasks = defaultBuildTasks();
  if (tasks instanceof BuildWorkerPool) tasks.warmUp();
}

/** The page's build tasks: a worker pool where workers exist, the thread itself elsewhere. */
export function defaultBuildTasks(): BuildTasks {
  if (typeof Worker === 'undefined') return inThreadTasks;
  shared ??= new BuildWorkerPool(buildWorkerCount(), createBuildWorker);
  return shared;
}
