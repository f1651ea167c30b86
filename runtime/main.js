/* global SceneManager, AudioManager, Revealer, scenes */
// Boot: small utilities, the stage fit, the eagerly loaded scenes, audio start-up
// and the first scene switch. Runs once, as the last classic script of the page.

/* =========================
	UTILITIES
========================= */

function delay(ms) {
	return new Promise((resolve) => setTimeout(resolve, ms));
}

function invoke(fn, ms = 0) {
	return setTimeout(fn, ms);
}

function nextFrame(fn) {
	return requestAnimationFrame(fn);
}

const appVersion = "@@APP_VERSION@@";
const korvelVersion = "@@KORVEL_VERSION@@";

/* =========================
	STAGE
========================= */

const DISPLAY_WIDTH = @@DISPLAY_WIDTH@@;
const DISPLAY_HEIGHT = @@DISPLAY_HEIGHT@@;

// Scales the stage to the window, keeping its aspect ratio, and centres it.
function resizeGame() {
	const game = document.getElementById("game");
	if (!game) return;
	const scale = Math.min(window.innerWidth / DISPLAY_WIDTH, window.innerHeight / DISPLAY_HEIGHT);
	game.style.transform = "scale(" + scale + ")";
	game.style.left = (window.innerWidth - DISPLAY_WIDTH * scale) / 2 + "px";
	game.style.top = (window.innerHeight - DISPLAY_HEIGHT * scale) / 2 + "px";
}

window.addEventListener("resize", resizeGame);
window.addEventListener("load", resizeGame);

/* =========================
	SCENES
========================= */

@@SCENE_REGISTRY@@

/* =========================
	AUDIO
========================= */

function gameAudioContext() {
	return typeof AudioManager !== "undefined" && AudioManager.ctx ? AudioManager.ctx : null;
}

if (typeof AudioManager !== "undefined") AudioManager.LoadSettings();
else console.warn("main: AudioManager is missing, the game plays without sound");

// Browsers start audio contexts suspended until the user acts.
document.addEventListener("pointerdown", () => {
	const ctx = gameAudioContext();
	if (ctx && ctx.state === "suspended") ctx.resume();
}, { once: true });

document.addEventListener("visibilitychange", () => {
	const ctx = gameAudioContext();
	if (!ctx) return;
	if (document.hidden) ctx.suspend();
	else ctx.resume();
});

/* =========================
	FIRST SCENE
========================= */

// Module scripts (particles, 3D, Spine) run only after the page is parsed, and the
// Revealer's markup module arrives by a dynamic import; the first switch waits for
// both, so that no scene can mount before they exist.
function startGame() {
	const markupReady = typeof Revealer !== "undefined" && Revealer._markupReady ? Revealer._markupReady : null;
	if (markupReady) markupReady.then(() => SceneManager.ShowNextStartScene());
	else SceneManager.ShowNextStartScene();
}

if (document.readyState === "loading") {
	document.addEventListener("DOMContentLoaded", startGame, { once: true });
} else {
	startGame();
}
