/* global logError, logWarning */
// The prototype of every compiled scene (window.scenes.sceneBase) and the operations that
// each compiled scene puts on its named elements: visibility, input blocking, named CSS
// states, animator clips with their event markers, and particle controls.
//
// Everything here runs on the page's script thread. Animator markers fire from animation
// frames timed with the high-resolution clock; the animations themselves are pure CSS.

(function () {
	"use strict";

	var scenes = (window.scenes = window.scenes || {});

	var HIDDEN_CLASS = "kv-hidden";
	var PLAY_STATE_VARIABLE = "--kvanim-play-state";
	var BLOCKED_EVENTS = [
		"click", "mousedown", "mouseup", "mousemove", "mouseenter", "mouseleave",
		"mouseover", "mouseout", "pointerdown", "pointerup", "pointermove",
	];
	// Beyond this many cycles in one frame the markers of the skipped cycles are dropped.
	var MAX_CATCHUP_CYCLES = 1000;
	// Extra wait after a state's animation should have ended before its promise settles anyway.
	var STATE_END_GRACE_MS = 100;

	// Per-element bookkeeping, kept off the element so that re-attaching the helpers to the
	// same element keeps its listeners and loops.
	var elementState = new WeakMap();

	function stateOf(el) {
		var state = elementState.get(el);
		if (!state) {
			state = { pendingState: null, loop: null };
			elementState.set(el, state);
		}
		return state;
	}

	function blockEvent(event) {
		event.stopPropagation();
		event.preventDefault();
	}

	function findBaseClass(el) {
		for (var i = 0; i < el.classList.length; i++) {
			if (el.classList[i].indexOf("scene-") === 0) return el.classList[i];
		}
		return null;
	}

	function classesWithPrefix(el, prefix) {
		var found = [];
		for (var i = 0; i < el.classList.length; i++) {
			if (el.classList[i].indexOf(prefix) === 0) found.push(el.classList[i]);
		}
		return found;
	}

	function removeClassesWithPrefix(el, prefix) {
		var found = classesWithPrefix(el, prefix);
		for (var i = 0; i < found.length; i++) el.classList.remove(found[i]);
	}

	function forceStyleRecalc(el) {
		return el.offsetWidth;
	}

	/* ---------- named states ---------- */

	function parseTimeMs(text) {
		var value = parseFloat(text);
		if (!isFinite(value)) return 0;
		return /ms\s*$/.test(text) ? value : value * 1000;
	}

	function splitList(text) {
		return String(text || "").split(",").map(function (part) { return part.trim(); });
	}

	// The animations that the element's computed style runs, with how long each lasts.
	// CSS repeats the shorter lists to the length of the name list.
	function readAnimations(el) {
		var style = getComputedStyle(el);
		var names = splitList(style.animationName);
		var durations = splitList(style.animationDuration);
		var delays = splitList(style.animationDelay);
		var counts = splitList(style.animationIterationCount);
		var animations = [];
		for (var i = 0; i < names.length; i++) {
			if (!names[i] || names[i] === "none") continue;
			var count = counts[i % counts.length] || "1";
			animations.push({
				name: names[i],
				totalMs: parseTimeMs(delays[i % delays.length] || "0s")
					+ parseTimeMs(durations[i % durations.length] || "0s") * (count === "infinite" ? 1 : parseFloat(count) || 0),
				infinite: count === "infinite",
			});
		}
		return animations;
	}

	// An element that is not rendered runs no animation, so no animationend would come.
	function isRendered(el) {
		if (!el.isConnected) return false;
		for (var node = el; node && node.nodeType === 1; node = node.parentElement) {
			if (getComputedStyle(node).display === "none") return false;
		}
		return true;
	}

	function settlePendingState(el) {
		var state = stateOf(el);
		var pending = state.pendingState;
		if (!pending) return;
		state.pendingState = null;
		el.removeEventListener("animationend", pending.onEnd);
		el.removeEventListener("animationcancel", pending.onEnd);
		clearTimeout(pending.timer);
		pending.resolve();
	}

	// Waits for the end of one of the state's own finite animations on this very element;
	// animationend bubbles up from children and may belong to another animation.
	function waitForStateAnimation(el, animations) {
		var names = {};
		var longestMs = 0;
		for (var i = 0; i < animations.length; i++) {
			names[animations[i].name] = true;
			longestMs = Math.max(longestMs, animations[i].totalMs);
		}
		return new Promise(function (resolve) {
			var pending = {
				resolve: resolve,
				timer: 0,
				onEnd: function (event) {
					if (event.target !== el || !names[event.animationName]) return;
					settlePendingState(el);
				},
			};
			// When no end event comes (the element is hidden meanwhile, the tab is in the
			// background), the promise still settles once the animation must be over.
			pending.timer = setTimeout(function () {
				if (stateOf(el).pendingState === pending) settlePendingState(el);
			}, longestMs + STATE_END_GRACE_MS);
			stateOf(el).pendingState = pending;
			el.addEventListener("animationend", pending.onEnd);
			el.addEventListener("animationcancel", pending.onEnd);
		});
	}

	/* ---------- animator clips and their marker loop ---------- */

	function readClipMap(el) {
		var text = el.dataset.animatorClips;
		if (!text) return {};
		try {
			var map = JSON.parse(text);
			if (map && typeof map === "object" && !Array.isArray(map)) return map;
		} catch (err) {
			// fall through to the warning
		}
		logWarning("sceneBase: unreadable animator-clips on " + findBaseClass(el) + ", playing clips by id only");
		return {};
	}

	function resolveClip(el, key) {
		if (key !== undefined && key !== null && key !== "") {
			var map = readClipMap(el);
			var name = String(key);
			return Object.prototype.hasOwnProperty.call(map, name) ? String(map[name]) : name;
		}
		return el.dataset.animatorDefaultClip || null;
	}

	function triggerEntry(el, clipId) {
		var table = el.__kvanimEvents;
		if (!table || typeof table !== "object" || !Object.prototype.hasOwnProperty.call(table, clipId)) return null;
		return table[clipId];
	}

	function fireMarker(marker, base) {
		try {
			marker.fire();
		} catch (err) {
			logError("sceneBase: animation event on " + base + " failed:", err);
		}
	}

	// Fires the markers whose position lies in (from, to] of one cycle. A marker at 0 marks
	// the start of a cycle and fires with the range that opens that cycle.
	function fireRange(entry, base, D, from, to, opensCycle) {
		var markers = entry.markers;
		for (var i = 0; i < markers.length; i++) {
			var at = markers[i].time * D;
			if ((at > from || (opensCycle && at === 0)) && at <= to) fireMarker(markers[i], base);
		}
	}

	function createTriggerLoop(el, base) {
		var loop = {
			frame: 0,
			clipId: null,
			startTime: null,
			pausedElapsed: 0,
			paused: false,
			firedThrough: 0,
		};

		function cancelFrame() {
			if (loop.frame) cancelAnimationFrame(loop.frame);
			loop.frame = 0;
		}

		loop.stop = function () {
			cancelFrame();
			loop.clipId = null;
			loop.startTime = null;
			loop.pausedElapsed = 0;
			loop.paused = false;
			loop.firedThrough = 0;
		};

		loop.start = function (clipId, resumeAt) {
			var entry = triggerEntry(el, clipId);
			// Clips without markers run no script: the animator stays pure CSS.
			if (!entry || !Array.isArray(entry.markers) || entry.markers.length === 0) return;
			loop.clipId = clipId;
			loop.startTime = performance.now() - resumeAt;
			loop.firedThrough = resumeAt;
			loop.paused = false;
			loop.frame = requestAnimationFrame(tick);
		};

		loop.pause = function () {
			if (loop.clipId === null || loop.paused) return;
			cancelFrame();
			loop.pausedElapsed = performance.now() - loop.startTime;
			loop.paused = true;
		};

		loop.resume = function () {
			if (loop.clipId === null || !loop.paused) return;
			loop.paused = false;
			loop.startTime = performance.now() - loop.pausedElapsed;
			loop.frame = requestAnimationFrame(tick);
		};

		function tick() {
			loop.frame = 0;
			var entry = loop.clipId === null ? null : triggerEntry(el, loop.clipId);
			var D = entry ? Number(entry.durationMs) : 0;
			if (!entry || loop.startTime === null || !(D > 0)) return;
			// The markers follow the CSS animation, which runs only while the element carries
			// the clip's playing class and is in the page.
			if (!el.isConnected || !el.classList.contains(base + "--playing-" + loop.clipId)) {
				loop.stop();
				return;
			}
			var cap = entry.iterationCount === "infinite" ? Infinity : D * Number(entry.iterationCount);
			// A count that is not a number would otherwise keep an idle loop alive for good.
			if (Number.isNaN(cap)) {
				loop.stop();
				return;
			}
			var elapsed = Math.min(performance.now() - loop.startTime, cap);
			var f = loop.firedThrough;
			if (elapsed > f) {
				var a = Math.floor(f / D);
				var startPos = f - a * D;
				// An elapsed time on a cycle boundary ends the cycle before, not the next.
				var b = Math.ceil(elapsed / D) - 1;
				var endPos = elapsed - b * D;
				// Nothing of the cycle has fired yet when the fired-through time sits on its start.
				var opens = startPos === 0;
				if (a === b) {
					fireRange(entry, base, D, startPos, endPos, opens);
				} else if (b - a > MAX_CATCHUP_CYCLES) {
					fireRange(entry, base, D, 0, endPos, true);
				} else {
					fireRange(entry, base, D, startPos, D, opens);
					for (var cycle = a + 1; cycle < b; cycle++) fireRange(entry, base, D, 0, D, true);
					fireRange(entry, base, D, 0, endPos, true);
				}
				loop.firedThrough = elapsed;
			}
			if (elapsed >= cap) loop.stop();
			else loop.frame = requestAnimationFrame(tick);
		}

		return loop;
	}

	/* ---------- the element operations ---------- */

	function attachBasicHelpers(el) {
		el.hide = function () { el.classList.add(HIDDEN_CLASS); };
		el.show = function () { el.classList.remove(HIDDEN_CLASS); };
		el.isHidden = function () { return el.classList.contains(HIDDEN_CLASS); };
		el.toggleVisibility = function () { el.classList.toggle(HIDDEN_CLASS); };
		el.disableEvents = function () {
			el.style.pointerEvents = "none";
			el.dataset.hoverDisabled = "true";
			// One shared listener: adding it again is a no-op, so one enableEvents undoes any number.
			for (var i = 0; i < BLOCKED_EVENTS.length; i++) el.addEventListener(BLOCKED_EVENTS[i], blockEvent, true);
		};
		el.enableEvents = function () {
			el.style.pointerEvents = "";
			delete el.dataset.hoverDisabled;
			for (var i = 0; i < BLOCKED_EVENTS.length; i++) el.removeEventListener(BLOCKED_EVENTS[i], blockEvent, true);
		};
	}

	// A class token cannot hold a blank: blanks (and "%", so that names stay distinct) are
	// written as "%" and two hex digits, as the scene compiler writes the state rules.
	function stateToken(state) {
		return String(state).replace(/[%\t\n\f\r ]/g, function (c) {
			return "%" + ("0" + c.charCodeAt(0).toString(16).toUpperCase()).slice(-2);
		});
	}

	function stateFromToken(token) {
		return token.replace(/%([0-9A-F]{2})/g, function (_m, hex) { return String.fromCharCode(parseInt(hex, 16)); });
	}

	function attachStateHelpers(el, base) {
		var statePrefix = base + "--";

		el.getState = function () {
			var found = classesWithPrefix(el, statePrefix);
			return found.length ? stateFromToken(found[0].slice(statePrefix.length)) : null;
		};

		el.setState = function (state, repeat) {
			if (repeat === undefined) repeat = true;
			if (repeat === false && el.getState() === state) return Promise.resolve();
			settlePendingState(el);
			removeClassesWithPrefix(el, statePrefix);
			// Removing the playing class ends the clip's CSS animation; its markers end with it.
			var loop = stateOf(el).loop;
			if (loop && loop.clipId !== null) loop.stop();
			if (state === null || state === undefined || state === "") {
				logError("Invalid state: " + state + " on " + base);
				return Promise.resolve();
			}
			forceStyleRecalc(el);
			if (!isRendered(el)) {
				el.classList.add(statePrefix + stateToken(state));
				return Promise.resolve();
			}
			// Animations the element runs without the state are not the state's: a name
			// that stays in the list keeps running and would end at some other time.
			var before = {};
			readAnimations(el).forEach(function (anim) { before[anim.name] = true; });
			el.classList.add(statePrefix + stateToken(state));
			var own = readAnimations(el).filter(function (anim) { return !anim.infinite && !before[anim.name]; });
			if (own.length === 0) return Promise.resolve();
			return waitForStateAnimation(el, own);
		};
	}

	function attachAnimatorHelpers(el, base) {
		var playingPrefix = base + "--playing-";
		var loop = stateOf(el).loop || (stateOf(el).loop = createTriggerLoop(el, base));

		function startClip(clipId) {
			el.classList.add(playingPrefix + clipId);
			loop.start(clipId, 0);
		}

		el.play = function (clipKey) {
			var clipId = resolveClip(el, clipKey);
			if (!clipId) return;
			removeClassesWithPrefix(el, playingPrefix);
			loop.stop();
			startClip(clipId);
		};
		el.pause = function () {
			el.style.setProperty(PLAY_STATE_VARIABLE, "paused");
			loop.pause();
		};
		el.resume = function () {
			el.style.removeProperty(PLAY_STATE_VARIABLE);
			loop.resume();
		};
		el.stop = function () {
			removeClassesWithPrefix(el, playingPrefix);
			el.style.removeProperty(PLAY_STATE_VARIABLE);
			loop.stop();
		};
		el.restart = function (clipKey) {
			var clipId = resolveClip(el, clipKey);
			if (!clipId) {
				var playing = classesWithPrefix(el, playingPrefix);
				clipId = playing.length ? playing[0].slice(playingPrefix.length) : null;
			}
			if (!clipId) return;
			removeClassesWithPrefix(el, playingPrefix);
			el.style.removeProperty(PLAY_STATE_VARIABLE);
			forceStyleRecalc(el);
			loop.stop();
			startClip(clipId);
		};
	}

	function attachParticleHelpers(el) {
		// The engine is created by the compiled scene's onMounted, after the helpers exist,
		// and the module that defines it loads only once the page is parsed.
		function forward(method) {
			return function () {
				var engine = el._particleEngine;
				if (engine && typeof engine[method] === "function") return engine[method].apply(engine, arguments);
			};
		}
		el.start = forward("start");
		el.stop = forward("stop");
		el.pause = forward("pause");
		el.resume = forward("resume");
		el.burst = forward("burst");
	}

	function attachDomHelpers(el) {
		attachBasicHelpers(el);
		var base = findBaseClass(el);
		if (!base) return;
		attachStateHelpers(el, base);
		if (el.dataset.animator === "true") attachAnimatorHelpers(el, base);
		else if (el.dataset.particles === "true") attachParticleHelpers(el);
	}

	/* ---------- the scene prototype ---------- */

	var sceneBase = {
		vars: {},
		dom: null,

		startAttachedScenes: function () {
			if (typeof this.onEnter === "function") this.onEnter();
			var attached = this.attachedScenes || [];
			for (var i = 0; i < attached.length; i++) {
				if (attached[i] && typeof attached[i].startAttachedScenes === "function") attached[i].startAttachedScenes();
			}
			if (typeof this.onStart === "function") this.onStart();
		},

		onUnmounted: function () {
			if (typeof this.onExit === "function") this.onExit();
			if (this.dom) {
				var attached = this.attachedScenes || [];
				for (var i = 0; i < attached.length; i++) {
					if (attached[i] && typeof attached[i].onUnmounted === "function") attached[i].onUnmounted();
				}
				if (this.dom.root && this.dom.root.parentNode) this.dom.root.parentNode.removeChild(this.dom.root);
			}
			this.dom = null;
		},

		getLocalVar: function (id, defaultValue) {
			if (this.vars && Object.prototype.hasOwnProperty.call(this.vars, id)) return this.vars[id];
			return defaultValue === undefined ? null : defaultValue;
		},

		setLocalVar: function (id, value) {
			// Defined, not assigned: a variable named __proto__ stays an ordinary variable.
			Object.defineProperty(this.vars, id, { value: value, writable: true, enumerable: true, configurable: true });
		},

		_setupDomHelpers: function () {
			if (!this.dom) return;
			var names = Object.keys(this.dom);
			for (var i = 0; i < names.length; i++) {
				var el = this.dom[names[i]];
				if (el && el.nodeType === 1) attachDomHelpers(el);
			}
		},
	};

	scenes.sceneBase = sceneBase;
})();
