// A small 2D particle emitter drawn on a canvas through its 2D context.
//
// One module for two places: the game loads it as a module script (and reaches it from
// the classic compiled scenes through window.ParticleEngine), and the editor's scene
// canvas imports this same file for its live preview. Keep the behaviour identical for
// both: no editor-only or game-only branches here.
//
// Time is simulated, not sampled: emission owes fractional particles from frame to frame,
// so the rate holds whatever the frame rate, and one frame never simulates more than
// MAX_FRAME_MS so a stall (hidden tab, breakpoint) cannot release a flood of particles.

/** Every emitter setting with its default, in the order the inspector lists them. */
export const DEFAULTS = Object.freeze({
	spawnShape: "rect",
	spawnRadius: 100,
	spawnWidth: 100,
	spawnHeight: 100,
	spawnOffsetX: 50,
	spawnOffsetY: 50,
	loop: true,
	prewarm: false,
	autoplay: true,
	burstCount: 20,
	emissionRate: 20,
	maxParticles: 200,
	lifetimeMin: 1000,
	lifetimeMax: 2000,
	direction: -90,
	spread: 30,
	speedMin: 20,
	speedMax: 60,
	gravity: 0,
	noise: 0,
	sizeStart: 8,
	sizeEnd: 0,
	opacityStart: 1,
	opacityEnd: 0,
	rotationSpeed: 0,
	colorStart: "#ffffff",
	colorEnd: "#ffffff",
	sprite: "",
	blendMode: "normal",
});

const MAX_FRAME_MS = 100;
const PREWARM_STEP_MS = 33;
const DEG = Math.PI / 180;
const WHITE = Object.freeze([255, 255, 255]);
const HEX_COLOUR = /^#?([0-9a-f]{3}|[0-9a-f]{6})$/i;

/** "#rgb" or "#rrggbb" ("#" optional, either case) as [r, g, b]; anything else is white. */
export function parseHexColor(text) {
	const match = typeof text === "string" ? HEX_COLOUR.exec(text) : null;
	if (!match) return WHITE.slice();
	let digits = match[1];
	if (digits.length === 3) digits = digits[0] + digits[0] + digits[1] + digits[1] + digits[2] + digits[2];
	return [0, 2, 4].map((at) => parseInt(digits.slice(at, at + 2), 16));
}

// The browser's clock and frame scheduler, looked up at call time so that test clocks
// installed after this module loaded are honoured.
const browserTiming = {
	random: () => Math.random(),
	now: () => globalThis.performance.now(),
	requestFrame: (callback) => globalThis.requestAnimationFrame(callback),
	cancelFrame: (handle) => globalThis.cancelAnimationFrame(handle),
};

/** The defaults overlaid with the given fields; unknown fields are kept, undefined ones do not erase a default. */
function mergeConfig(config) {
	const merged = { ...DEFAULTS };
	if (config && typeof config === "object") {
		for (const [key, value] of Object.entries(config)) {
			if (value !== undefined) merged[key] = value;
		}
	}
	return merged;
}

function loadSprite(url) {
	if (!url || typeof Image === "undefined") return null;
	const image = new Image();
	// A sprite that fails to load leaves the particles drawn as circles; nothing to report.
	image.src = url;
	return image;
}

export class ParticleEngine {
	/**
	 * @param ctx a canvas 2D context, drawn on over the canvas's whole bitmap
	 * @param config a partial emitter configuration
	 * @param options replacements for the random source, the clock and the frame scheduler (tests)
	 */
	constructor(ctx, config, options = {}) {
		this.ctx = ctx;
		this.canvas = ctx.canvas;
		this.config = mergeConfig(config);
		this.particles = [];
		this.running = false;
		this.paused = false;
		this.frameHandle = null;
		this.lastFrameTime = 0;
		this.spawnAccumulator = 0;
		this.startColor = parseHexColor(this.config.colorStart);
		this.endColor = parseHexColor(this.config.colorEnd);
		this.timing = { ...browserTiming, ...options };
		this.spriteImage = loadSprite(this.config.sprite);
		this.onFrame = () => this.frame();
		if (this.config.autoplay) this.start();
	}

	start() {
		if (this.running) return;
		this.running = true;
		this.paused = false;
		this.lastFrameTime = this.timing.now();
		if (this.config.prewarm && this.config.loop) this.prewarm();
		this.frameHandle = this.timing.requestFrame(this.onFrame);
	}

	stop() {
		this.running = false;
		this.paused = false;
		if (this.frameHandle !== null) this.timing.cancelFrame(this.frameHandle);
		this.frameHandle = null;
		this.particles.length = 0;
		this.ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
	}

	pause() {
		this.paused = true;
	}

	resume() {
		if (!this.running) return;
		this.paused = false;
		// The paused time is not simulated: the next frame continues from here.
		this.lastFrameTime = this.timing.now();
	}

	/** Spawns n particles (burstCount when n is not given) up to maxParticles alive; starts a stopped engine. */
	burst(n) {
		const count = n === undefined || n === null ? this.config.burstCount : n;
		// Start first, so that a prewarm of a stopped looping engine cannot age the burst away.
		this.start();
		for (let i = 0; i < count; i++) this.spawn();
	}

	frame() {
		this.frameHandle = this.timing.requestFrame(this.onFrame);
		const now = this.timing.now();
		const dt = Math.min(now - this.lastFrameTime, MAX_FRAME_MS);
		this.lastFrameTime = now;
		if (this.paused) return;
		this.step(dt);
		this.draw();
	}

	prewarm() {
		const duration = this.config.lifetimeMax || 1000;
		for (let t = 0; t < duration; t += PREWARM_STEP_MS) this.step(PREWARM_STEP_MS);
	}

	step(dt) {
		const c = this.config;
		if (c.loop) {
			this.spawnAccumulator += (c.emissionRate * dt) / 1000;
			while (this.spawnAccumulator >= 1) {
				this.spawn();
				this.spawnAccumulator -= 1;
			}
		}
		const s = dt / 1000;
		const list = this.particles;
		for (let i = list.length - 1; i >= 0; i--) {
			const p = list[i];
			p.age += dt;
			if (p.age >= p.life) {
				list.splice(i, 1);
				continue;
			}
			p.vy += c.gravity * s;
			p.x += p.vx * s;
			p.y += p.vy * s;
			if (c.noise !== 0) {
				const t = p.age / 1000;
				p.x += (0.5 * Math.sin(2.3 * t + p.noisePhaseX) + 0.5 * Math.sin(5.1 * t + 1.7 * p.noisePhaseX)) * c.noise * s;
				p.y += (0.5 * Math.sin(2.7 * t + p.noisePhaseY) + 0.5 * Math.sin(4.3 * t + 1.3 * p.noisePhaseY)) * c.noise * s;
			}
			p.rotation += c.rotationSpeed * s;
		}
	}

	spawn() {
		const c = this.config;
		if (this.particles.length >= c.maxParticles) return;
		const random = this.timing.random;
		const w = this.canvas.width;
		const h = this.canvas.height;
		const cx = (w * c.spawnOffsetX) / 100;
		const cy = (h * c.spawnOffsetY) / 100;
		let x = cx;
		let y = cy;
		if (c.spawnShape === "circle") {
			const r = ((Math.min(w, h) / 2) * c.spawnRadius) / 100;
			const angle = random() * 2 * Math.PI;
			// The square root spreads particles evenly over the disc instead of crowding the centre.
			const distance = r * Math.sqrt(random());
			x = cx + Math.cos(angle) * distance;
			y = cy + Math.sin(angle) * distance;
		} else if (c.spawnShape !== "point") {
			x = cx + (random() - 0.5) * ((w * c.spawnWidth) / 100);
			y = cy + (random() - 0.5) * ((h * c.spawnHeight) / 100);
		}
		const angle = (c.direction + (random() - 0.5) * c.spread) * DEG;
		const speed = c.speedMin + (c.speedMax - c.speedMin) * random();
		this.particles.push({
			x,
			y,
			vx: Math.cos(angle) * speed,
			vy: Math.sin(angle) * speed,
			age: 0,
			life: c.lifetimeMin + (c.lifetimeMax - c.lifetimeMin) * random(),
			rotation: random() * 360,
			noisePhaseX: random() * 1000,
			noisePhaseY: random() * 1000,
		});
	}

	draw() {
		const c = this.config;
		const ctx = this.ctx;
		ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
		ctx.globalCompositeOperation = c.blendMode === "add" ? "lighter" : "source-over";
		const sprite = this.spriteImage && this.spriteImage.complete && this.spriteImage.naturalWidth > 0 ? this.spriteImage : null;
		const [r0, g0, b0] = this.startColor;
		const [r1, g1, b1] = this.endColor;
		for (const p of this.particles) {
			const t = p.age / p.life;
			const size = c.sizeStart + (c.sizeEnd - c.sizeStart) * t;
			const opacity = Math.max(0, c.opacityStart + (c.opacityEnd - c.opacityStart) * t);
			if (size <= 0 || opacity <= 0) continue;
			ctx.save();
			ctx.translate(p.x, p.y);
			if (c.rotationSpeed !== 0) ctx.rotate(p.rotation * DEG);
			ctx.globalAlpha = opacity;
			if (sprite) {
				ctx.drawImage(sprite, -size / 2, -size / 2, size, size);
			} else {
				const r = Math.round(r0 + (r1 - r0) * t);
				const g = Math.round(g0 + (g1 - g0) * t);
				const b = Math.round(b0 + (b1 - b0) * t);
				ctx.fillStyle = `rgb(${r}, ${g}, ${b})`;
				ctx.beginPath();
				ctx.arc(0, 0, size / 2, 0, Math.PI * 2);
				ctx.fill();
			}
			ctx.restore();
		}
		ctx.globalCompositeOperation = "source-over";
	}
}

// Compiled scenes are classic scripts and cannot import; they find the class here.
if (typeof window !== "undefined") window.ParticleEngine = ParticleEngine;
