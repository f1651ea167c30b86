import { afterEach, describe, expect, it, vi } from 'vitest';
import { DEFAULTS, ParticleEngine, parseHexColor, type ParticleEmitterConfig } from './particleEngine.js';

// The engine runs on a recording 2D context, a seeded random source and a clock whose
// frames the test fires by hand, so every rule is checked over exact simulated time.

type Call = [string, ...unknown[]];

/** A 2D context that records every drawing call and every state assignment, in order. */
function recordingContext(width: number, height: number) {
  const calls: Call[] = [];
  const record = (name: string) => (...args: unknown[]) => { calls.push([name, ...args]); };
  const state: Record<string, unknown> = { fillStyle: '#000000', globalAlpha: 1, globalCompositeOperation: 'source-over' };
  const ctx: Record<string, unknown> = {
    canvas: { width, height },
    clearRect: record('clearRect'), save: record('save'), restore: record('restore'),
    translate: record('translate'), rotate: record('rotate'), beginPath: record('beginPath'),
    arc: record('arc'), fill: record('fill'), drawImage: record('drawImage'),
  };
  for (const key of Object.keys(state)) {
    Object.defineProperty(ctx, key, {
      get: () => state[key],
      set: (value: unknown) => { state[key] = value; calls.push([`set ${key}`, value]); },
    });
  }
  return { ctx: ctx as unknown as CanvasRenderingContext2D, calls };
}

/** mulberry32: a small seeded generator, uniform over [0, 1). */
function seededRandom(seed: number): () => number {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

interface HarnessOptions { width?: number; height?: number; seed?: number; random?: () => number }

function harness(config: Partial<ParticleEmitterConfig> & Record<string, unknown> = {}, options: HarnessOptions = {}) {
  const { ctx, calls } = recordingContext(options.width ?? 200, options.height ?? 100);
  let time = 1000;
  let pending: (() => void) | null = null;
  let handles = 0;
  const engine = new ParticleEngine(ctx, config, {
    random: options.random ?? seededRandom(options.seed ?? 7),
    now: () => time,
    requestFrame: (callback) => { pending = callback; return ++handles; },
    cancelFrame: () => { pending = null; },
  });
  return {
    engine, calls,
    /** Lets ms pass without a frame (a stall, a paused tab). */
    wait(ms: number) { time += ms; },
    /** Lets ms pass, then fires the pending animation frame. */
    frame(ms: number) {
      time += ms;
      const callback = pending;
      pending = null;
      callback?.();
    },
    /** Fires frames every `every` ms for `total` ms. */
    run(total: number, every = 16) { for (let t = 0; t < total; t += every) this.frame(every); },
    hasPendingFrame: () => pending !== null,
    callsSince(mark: number) { return calls.slice(mark); },
  };
}

const centre = { spawnShape: 'point', speedMin: 0, speedMax: 0 } as const;

afterEach(() => { vi.unstubAllGlobals(); });

describe('configuration', () => {
  it('overlays the given fields on the defaults, keeping unknown fields and ignoring undefined ones', () => {
    expect(Object.keys(DEFAULTS)).toEqual([
      'spawnShape', 'spawnRadius', 'spawnWidth', 'spawnHeight', 'spawnOffsetX', 'spawnOffsetY', 'loop', 'prewarm',
      'autoplay', 'burstCount', 'emissionRate', 'maxParticles', 'lifetimeMin', 'lifetimeMax', 'direction', 'spread',
      'speedMin', 'speedMax', 'gravity', 'noise', 'sizeStart', 'sizeEnd', 'opacityStart', 'opacityEnd', 'rotationSpeed',
      'colorStart', 'colorEnd', 'sprite', 'blendMode',
    ]);
    const { engine } = harness({ emissionRate: 5, label: 'sparks', gravity: undefined, autoplay: false });
    expect(engine.config).toMatchObject({ emissionRate: 5, label: 'sparks', gravity: 0, maxParticles: 200 });
    expect(engine.running).toBe(false);
  });

  it.each([
    ['#ffffff', [255, 255, 255]],
    ['#f00', [255, 0, 0]],
    ['0000FF', [0, 0, 255]],
    ['#aBc', [170, 187, 204]],
    ['12ab34', [18, 171, 52]],
    ['#12345', [255, 255, 255]],
    ['red', [255, 255, 255]],
    ['#ggg', [255, 255, 255]],
    [' #000', [255, 255, 255]],
    [42, [255, 255, 255]],
  ])('reads the colour %j as %j', (text, rgb) => {
    expect(parseHexColor(text)).toEqual(rgb);
  });
});

describe('emission over simulated time', () => {
  it('keeps about 20 rising, shrinking, fading white particles a second alive, about 30 at once, with the defaults', () => {
    const h = harness();
    expect(h.engine.running).toBe(true);
    h.run(6000);
    expect(h.engine.particles.length).toBeGreaterThanOrEqual(22);
    expect(h.engine.particles.length).toBeLessThanOrEqual(38);
    for (const p of h.engine.particles) {
      expect(p.life).toBeGreaterThanOrEqual(1000);
      expect(p.life).toBeLessThan(2000);
      expect(p.vy).toBeLessThan(0);
    }
    const mark = h.calls.length;
    h.frame(16);
    const drawn = h.callsSince(mark);
    expect(drawn[0]).toEqual(['clearRect', 0, 0, 200, 100]);
    const styles = drawn.filter(([name]) => name === 'set fillStyle').map(([, v]) => v);
    expect(new Set(styles)).toEqual(new Set(['rgb(255, 255, 255)']));
    // Diameters shrink from 8 px and opacities fade from 1 towards nothing.
    for (const [, , , radius] of drawn.filter(([name]) => name === 'arc')) expect(radius as number).toBeLessThanOrEqual(4);
  });

  it.each([16, 33, 50, 7, 100])('spawns one particle per 200 ms at emissionRate 5 with frames every %i ms', (every) => {
    const h = harness({ emissionRate: 5, lifetimeMin: 60000, lifetimeMax: 60000 });
    let elapsed = 0;
    for (const checkpoint of [150, 250, 450, 1100, 2050]) {
      while (elapsed + every <= checkpoint) { h.frame(every); elapsed += every; }
      expect(h.engine.particles.length).toBe(Math.floor(elapsed / 200));
    }
  });

  it('simulates at most 100 ms after a stall and releases only that many particles', () => {
    const h = harness({ lifetimeMin: 60000, lifetimeMax: 60000 });
    h.frame(30); // 0.6 particle owed
    expect(h.engine.particles).toHaveLength(0);
    h.wait(3000);
    h.frame(0);
    // 0.6 carried + 2 for the capped 100 ms.
    expect(h.engine.particles).toHaveLength(2);
    expect(h.engine.particles.map((p) => p.age)).toEqual([100, 100]);
  });

  it('refuses particles beyond maxParticles, for emission and bursts alike', () => {
    const h = harness({ loop: false, maxParticles: 200 });
    h.engine.burst(500);
    expect(h.engine.particles).toHaveLength(200);
    const looping = harness({ emissionRate: 1000, maxParticles: 10, lifetimeMin: 60000, lifetimeMax: 60000 });
    looping.run(1000);
    expect(looping.engine.particles).toHaveLength(10);
  });

  it('bursts burstCount particles on a stopped engine with loop off and starts the loop that moves them', () => {
    const h = harness({ loop: false, autoplay: false, burstCount: 12 });
    expect(h.hasPendingFrame()).toBe(false);
    h.engine.burst();
    expect(h.engine.running).toBe(true);
    expect(h.engine.particles).toHaveLength(12);
    expect(h.hasPendingFrame()).toBe(true);
    const before = h.engine.particles.map((p) => p.y);
    h.frame(16);
    expect(h.engine.particles.map((p) => p.y)).not.toEqual(before);
    // With loop off nothing more is emitted, and the particles die out.
    h.run(2100);
    expect(h.engine.particles).toHaveLength(0);
    expect(h.hasPendingFrame()).toBe(true);
  });
});

describe('start, pause, resume and stop', () => {
  it('freezes the picture while paused and resumes without simulating the paused time', () => {
    const h = harness({ lifetimeMin: 60000, lifetimeMax: 60000 });
    h.run(480);
    h.engine.pause();
    const frozen = JSON.stringify(h.engine.particles);
    const mark = h.calls.length;
    h.run(5000);
    expect(JSON.stringify(h.engine.particles)).toBe(frozen);
    expect(h.callsSince(mark)).toEqual([]);
    expect(h.hasPendingFrame()).toBe(true);

    const ages = h.engine.particles.map((p) => p.age);
    h.wait(2000);
    h.engine.resume();
    h.frame(16);
    expect(h.engine.particles.slice(0, ages.length).map((p) => p.age)).toEqual(ages.map((age) => age + 16));
  });

  it('resumes only a running engine', () => {
    const h = harness({ autoplay: false });
    h.engine.resume();
    expect(h.engine.running).toBe(false);
    expect(h.hasPendingFrame()).toBe(false);
  });

  it('clears every particle and the canvas on stop, and starts again from empty', () => {
    const h = harness();
    h.run(500);
    expect(h.engine.particles.length).toBeGreaterThan(0);
    h.engine.pause();
    h.engine.stop();
    expect(h.engine.particles).toHaveLength(0);
    expect(h.engine).toMatchObject({ running: false, paused: false });
    expect(h.calls.at(-1)).toEqual(['clearRect', 0, 0, 200, 100]);
    expect(h.hasPendingFrame()).toBe(false);

    h.engine.start();
    h.engine.start();
    h.frame(16);
    expect(h.engine.particles.length).toBeLessThanOrEqual(1);
  });
});

describe('prewarm', () => {
  it('fast-forwards one lifetime in 33 ms steps before the first frame, without drawing', () => {
    // 61 steps at 0.66 particle a step: 40 spawned, the first at step 2, aged by the 60 steps since.
    const h = harness({ prewarm: true, emissionRate: 20, lifetimeMin: 2000, lifetimeMax: 2000 });
    expect(h.engine.particles).toHaveLength(40);
    expect(h.engine.particles[0].age).toBe(60 * 33);
    expect(h.calls).toEqual([]);
  });

  it.each([
    ['loop off', { prewarm: true, loop: false }],
    ['prewarm off', { prewarm: false, loop: true }],
  ])('does nothing at start with %s', (_label, config) => {
    const h = harness(config);
    expect(h.engine.particles).toHaveLength(0);
  });
});

describe('spawn shapes', () => {
  const distance = (p: { x: number; y: number }, x: number, y: number) => Math.hypot(p.x - x, p.y - y);

  it('spawns a circle of spawnRadius 50 on a 200 × 100 canvas within 25 px of the centre, over the whole disc', () => {
    const h = harness({ spawnShape: 'circle', spawnRadius: 50, loop: false, autoplay: false, speedMin: 0, speedMax: 0 });
    h.engine.burst(200);
    const distances = h.engine.particles.map((p) => distance(p, 100, 50));
    expect(Math.max(...distances)).toBeLessThanOrEqual(25);
    // Uniform over the disc: about three quarters lie beyond half the radius.
    const outer = distances.filter((d) => d > 12.5).length / distances.length;
    expect(outer).toBeGreaterThan(0.65);
    expect(outer).toBeLessThan(0.85);
  });

  it.each([
    ['point', { spawnShape: 'point', spawnOffsetX: 25, spawnOffsetY: 75 }, { left: 50, right: 50, top: 75, bottom: 75 }],
    ['rect', { spawnShape: 'rect', spawnWidth: 50, spawnHeight: 20, spawnOffsetX: 25, spawnOffsetY: 75 }, { left: 0, right: 100, top: 65, bottom: 85 }],
    ['an unknown shape as rect', { spawnShape: 'star', spawnWidth: 10, spawnHeight: 10 }, { left: 90, right: 110, top: 45, bottom: 55 }],
  ])('spawns %s inside its area', (_label, shape, box) => {
    const h = harness({ ...shape, loop: false, autoplay: false, speedMin: 0, speedMax: 0 });
    h.engine.burst(100);
    for (const p of h.engine.particles) {
      expect(p.x).toBeGreaterThanOrEqual(box.left);
      expect(p.x).toBeLessThanOrEqual(box.right);
      expect(p.y).toBeGreaterThanOrEqual(box.top);
      expect(p.y).toBeLessThanOrEqual(box.bottom);
    }
  });

  it('aims within the emission cone at speeds between speedMin and speedMax', () => {
    const h = harness({ ...centre, direction: 0, spread: 90, speedMin: 10, speedMax: 30, loop: false, autoplay: false });
    h.engine.burst(100);
    for (const p of h.engine.particles) {
      const angle = Math.atan2(p.vy, p.vx) * 180 / Math.PI;
      expect(Math.abs(angle)).toBeLessThanOrEqual(45);
      expect(Math.hypot(p.vx, p.vy)).toBeGreaterThanOrEqual(10 - 1e-9);
      expect(Math.hypot(p.vx, p.vy)).toBeLessThanOrEqual(30 + 1e-9);
    }
  });

  it('draws every random number separately, in a fixed order', () => {
    const values = [0.5, 0.25, 0.5, 0.5, 0.5, 0.1, 0.2, 0.3];
    let next = 0;
    const h = harness({ spawnShape: 'rect', direction: 0, spread: 0, speedMin: 10, speedMax: 30, lifetimeMin: 1000, lifetimeMax: 2000, autoplay: false, loop: false },
      { random: () => values[next++ % values.length] });
    h.engine.burst(1);
    expect(h.engine.particles[0]).toMatchObject({ x: 100, y: 25, vx: 20, life: 1500, rotation: 36, noisePhaseX: 200, noisePhaseY: 300 });
    expect(next).toBe(8);
  });
});

describe('motion', () => {
  it('updates velocity before position under gravity, and turns by rotationSpeed', () => {
    const h = harness({ ...centre, gravity: 100, rotationSpeed: 90, loop: false, autoplay: false, lifetimeMin: 5000, lifetimeMax: 5000 });
    h.engine.burst(1);
    const start = { ...h.engine.particles[0] };
    h.frame(100);
    const p = h.engine.particles[0];
    expect(p.vy).toBeCloseTo(10);
    expect(p.y - start.y).toBeCloseTo(1);
    expect(p.x).toBe(start.x);
    expect(p.rotation - start.rotation).toBeCloseTo(9);
  });

  it('wanders by the noise curves of the particle phases', () => {
    const h = harness({ ...centre, noise: 50, loop: false, autoplay: false, lifetimeMin: 5000, lifetimeMax: 5000 });
    h.engine.burst(1);
    const p = h.engine.particles[0];
    const { x, y, noisePhaseX: px, noisePhaseY: py } = p;
    h.frame(100);
    const t = 0.1;
    expect(p.x - x).toBeCloseTo((0.5 * Math.sin(2.3 * t + px) + 0.5 * Math.sin(5.1 * t + 1.7 * px)) * 50 * 0.1, 10);
    expect(p.y - y).toBeCloseTo((0.5 * Math.sin(2.7 * t + py) + 0.5 * Math.sin(4.3 * t + 1.3 * py)) * 50 * 0.1, 10);
  });
});

describe('drawing', () => {
  const drawOne = (config: Partial<ParticleEmitterConfig>, ageMs: number) => {
    const h = harness({ ...centre, loop: false, autoplay: false, lifetimeMin: 1000, lifetimeMax: 1000, ...config });
    h.engine.burst(1);
    for (let t = 0; t < ageMs - 100; t += 100) h.frame(100);
    const mark = h.calls.length;
    h.frame(ageMs % 100 || 100);
    return h.callsSince(mark);
  };

  it('draws a particle halfway through its life from #f00 to #0000ff as rgb(128, 0, 128), at the interpolated size and opacity', () => {
    const calls = drawOne({ colorStart: '#f00', colorEnd: '#0000ff', sizeStart: 10, sizeEnd: 2, opacityStart: 1, opacityEnd: 0.5 }, 500);
    expect(calls).toEqual([
      ['clearRect', 0, 0, 200, 100],
      ['set globalCompositeOperation', 'source-over'],
      ['save'],
      ['translate', 100, 50],
      ['set globalAlpha', 0.75],
      ['set fillStyle', 'rgb(128, 0, 128)'],
      ['beginPath'],
      ['arc', 0, 0, 3, 0, Math.PI * 2],
      ['fill'],
      ['restore'],
      ['set globalCompositeOperation', 'source-over'],
    ]);
  });

  it.each([
    ['size reaches 0', { sizeStart: 8, sizeEnd: -8 }],
    ['opacity reaches 0', { opacityStart: 1, opacityEnd: -1 }],
  ])('skips a particle whose %s', (_label, config) => {
    const calls = drawOne(config, 500);
    expect(calls.map(([name]) => name)).toEqual(['clearRect', 'set globalCompositeOperation', 'set globalCompositeOperation']);
  });

  it('draws additively for blend mode "add" and rotates only with a rotation speed', () => {
    const calls = drawOne({ blendMode: 'add', rotationSpeed: 45 }, 100);
    expect(calls[1]).toEqual(['set globalCompositeOperation', 'lighter']);
    expect(calls.find(([name]) => name === 'rotate')).toBeDefined();
    expect(calls.at(-1)).toEqual(['set globalCompositeOperation', 'source-over']);
    expect(drawOne({ blendMode: 'multiply' }, 100).find(([name]) => name === 'rotate')).toBeUndefined();
  });

  it('draws the sprite once it has loaded with a width, and circles before that or when it fails', () => {
    const images: { src: string; complete: boolean; naturalWidth: number }[] = [];
    vi.stubGlobal('Image', class { src = ''; complete = false; naturalWidth = 0; constructor() { images.push(this); } });
    const h = harness({ ...centre, sprite: 'assets/images/spark.png', loop: false, autoplay: false, sizeStart: 10, sizeEnd: 10 });
    expect(images.map((image) => image.src)).toEqual(['assets/images/spark.png']);
    h.engine.burst(1);
    let mark = h.calls.length;
    h.frame(16);
    expect(h.callsSince(mark).some(([name]) => name === 'arc')).toBe(true);

    Object.assign(images[0], { complete: true, naturalWidth: 0 }); // a failed load
    mark = h.calls.length;
    h.frame(16);
    expect(h.callsSince(mark).some(([name]) => name === 'drawImage')).toBe(false);

    Object.assign(images[0], { naturalWidth: 16 });
    mark = h.calls.length;
    h.frame(16);
    expect(h.callsSince(mark).find(([name]) => name === 'drawImage')).toEqual(['drawImage', images[0], -5, -5, 10, 10]);
  });
});

describe('page global', () => {
  it('puts the class on window for the classic compiled scenes', async () => {
    const page: Record<string, unknown> = {};
    vi.stubGlobal('window', page);
    vi.resetModules();
    const module = await import('./particleEngine.js');
    expect(page.ParticleEngine).toBe(module.ParticleEngine);
  });
});
