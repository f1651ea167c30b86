/** The settings of a particles node; every field has a default in DEFAULTS. */
export interface ParticleEmitterConfig {
  /** "point", "circle" or "rect"; any other value counts as "rect". */
  spawnShape: string;
  /** Circle radius, percent of half the canvas's smaller side. */
  spawnRadius: number;
  /** Rectangle width, percent of the canvas width. */
  spawnWidth: number;
  /** Rectangle height, percent of the canvas height. */
  spawnHeight: number;
  /** Centre of the spawn area, percent of the canvas width from the left. */
  spawnOffsetX: number;
  /** Centre of the spawn area, percent of the canvas height from the top. */
  spawnOffsetY: number;
  /** Emit continuously at emissionRate. */
  loop: boolean;
  /** With loop, fast-forward one lifetime before the first frame. */
  prewarm: boolean;
  /** Start when the engine is created. */
  autoplay: boolean;
  /** Particles of a burst without a count. */
  burstCount: number;
  /** Particles per second while looping. */
  emissionRate: number;
  /** Most particles alive at once. */
  maxParticles: number;
  /** Shortest life, ms. */
  lifetimeMin: number;
  /** Longest life, ms. */
  lifetimeMax: number;
  /** Emission angle in degrees, clockwise from pointing right (-90 points up). */
  direction: number;
  /** Width of the emission cone in degrees, centred on direction. */
  spread: number;
  /** Slowest start speed, px per second. */
  speedMin: number;
  /** Fastest start speed, px per second. */
  speedMax: number;
  /** Vertical acceleration, px per second squared (positive pulls down). */
  gravity: number;
  /** Strength of the wandering motion, px per second. */
  noise: number;
  /** Diameter at birth, px. */
  sizeStart: number;
  /** Diameter at the end of life, px. */
  sizeEnd: number;
  opacityStart: number;
  opacityEnd: number;
  /** Degrees per second; 0 also means particles are drawn unrotated. */
  rotationSpeed: number;
  /** "#rgb" or "#rrggbb"; anything else is white. */
  colorStart: string;
  colorEnd: string;
  /** URL of an image drawn for each particle; empty draws filled circles. */
  sprite: string;
  /** "add" draws additively; any other value draws normally. */
  blendMode: string;
}

/** One live particle. */
export interface Particle {
  x: number;
  y: number;
  vx: number;
  vy: number;
  age: number;
  life: number;
  rotation: number;
  noisePhaseX: number;
  noisePhaseY: number;
}

/** Replacements for the browser's random source, clock and frame scheduler. */
export interface ParticleTiming {
  random: () => number;
  now: () => number;
  requestFrame: (callback: () => void) => unknown;
  cancelFrame: (handle: unknown) => void;
}

export declare const DEFAULTS: Readonly<ParticleEmitterConfig>;

/** "#rgb" or "#rrggbb" ("#" optional) as [r, g, b]; any other text is white. */
export declare function parseHexColor(text: unknown): [number, number, number];

export declare class ParticleEngine {
  constructor(ctx: CanvasRenderingContext2D, config?: Partial<ParticleEmitterConfig> & Record<string, unknown>, options?: Partial<ParticleTiming>);
  readonly ctx: CanvasRenderingContext2D;
  readonly canvas: HTMLCanvasElement;
  /** The defaults overlaid with the given fields (unknown fields kept). */
  readonly config: ParticleEmitterConfig & Record<string, unknown>;
  /** Live particles in spawn order. */
  readonly particles: Particle[];
  readonly running: boolean;
  readonly paused: boolean;
  start(): void;
  stop(): void;
  pause(): void;
  resume(): void;
  burst(n?: number): void;
}
