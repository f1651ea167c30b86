import { describe, expect, it } from 'vitest';
import { oncePerFrame } from './oncePerFrame';

function fakeFrames() {
  const queued = new Map<number, () => void>();
  let next = 1;
  return {
    schedule: (callback: () => void) => { queued.set(next, callback); return next++; },
    unschedule: (handle: number) => { queued.delete(handle); },
    frame(): void {
      const callbacks = [...queued.values()];
      queued.clear();
      for (const callback of callbacks) callback();
    },
    get queued(): number { return queued.size; },
  };
}

describe('oncePerFrame', () => {
  it('runs the task once per frame however often it was asked, and again when asked after the frame', () => {
    const frames = fakeFrames();
    let runs = 0;
    const task = oncePerFrame(() => { runs++; }, frames.schedule, frames.unschedule);
    for (let i = 0; i < 500; i++) task.request();
    expect(runs).toBe(0);
    frames.frame();
    expect(runs).toBe(1);
    frames.frame();
    expect(runs).toBe(1);
    task.request();
    frames.frame();
    expect(runs).toBe(2);
  });

  it('lets the task ask for the next frame from inside itself', () => {
    const frames = fakeFrames();
    let runs = 0;
    const task = oncePerFrame(() => { if (++runs === 1) task.request(); }, frames.schedule, frames.unschedule);
    task.request();
    frames.frame();
    expect(frames.queued).toBe(1);
    frames.frame();
    expect(runs).toBe(2);
  });

  it('drops a pending run on cancel and can be asked again afterwards', () => {
    const frames = fakeFrames();
    let runs = 0;
    const task = oncePerFrame(() => { runs++; }, frames.schedule, frames.unschedule);
    task.request();
    task.cancel();
    frames.frame();
    expect(runs).toBe(0);
    task.request();
    frames.frame();
    expect(runs).toBe(1);
  });
});
