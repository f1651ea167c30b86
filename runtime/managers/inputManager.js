/* global logError, logWarning */
// Turns keyboard events and polled gamepad buttons into named events for scene
// scripts, optionally filtered to one key code or button index, and answers
// whether a key or button is held. Listens to the window and polls gamepads for
// the page's whole life; scenes unregister their own handlers in onExit.

const InputManager = (() => {
	// Button indices of the standard gamepad mapping.
	const GamepadButton = Object.freeze({
		A: 0, B: 1, X: 2, Y: 3,
		LeftBumper: 4, RightBumper: 5, LeftTrigger: 6, RightTrigger: 7,
		Back: 8, Start: 9, LeftStick: 10, RightStick: 11,
		DPadUp: 12, DPadDown: 13, DPadLeft: 14, DPadRight: 15,
		Home: 16,
	});

	const listeners = new Map();
	const heldKeys = new Set();
	const pads = new Map();

	function listenerKey(eventName, filter) {
		return filter === undefined ? String(eventName) : eventName + ":" + filter;
	}

	async function runHandlers(key, event) {
		const handlers = (listeners.get(key) || []).slice();
		for (const handler of handlers) {
			if (typeof handler !== "function") continue;
			try {
				await handler(event);
			} catch (error) {
				// One failing handler must not keep the later ones from their event.
				logError("InputManager: a handler of \"" + key + "\" failed:", error);
			}
		}
	}

	// The plain event's handlers first, then those of its filter value.
	async function dispatch(name, fields, filterValue) {
		const event = { name, ...fields };
		await runHandlers(name, event);
		if (filterValue !== undefined) await runHandlers(listenerKey(name, filterValue), event);
	}

	/* =========================
		KEYBOARD
	========================= */

	window.addEventListener("keydown", (e) => {
		if (!e.repeat) heldKeys.add(e.code);
		dispatch("KeyDown", { code: e.code, key: e.key, repeat: e.repeat, originalEvent: e }, e.code);
	});

	window.addEventListener("keyup", (e) => {
		heldKeys.delete(e.code);
		dispatch("KeyUp", { code: e.code, key: e.key, originalEvent: e }, e.code);
	});

	/* =========================
		GAMEPADS
	========================= */

	window.addEventListener("gamepadconnected", (e) => {
		const pad = e.gamepad;
		// A pad that the poll saw first keeps the held set the poll gave it.
		if (!pads.has(pad.index)) pads.set(pad.index, new Set());
		dispatch("GamepadConnected", { gamepadIndex: pad.index, id: pad.id });
	});

	window.addEventListener("gamepaddisconnected", (e) => {
		pads.delete(e.gamepad.index);
		dispatch("GamepadDisconnected", { gamepadIndex: e.gamepad.index });
	});

	function pollPad(pad) {
		if (!pads.has(pad.index)) pads.set(pad.index, new Set());
		const held = pads.get(pad.index);
		const buttons = pad.buttons || [];
		for (let button = 0; button < buttons.length; button++) {
			const state = buttons[button];
			const pressed = Boolean(state && state.pressed);
			if (pressed && !held.has(button)) {
				held.add(button);
				dispatch("GamepadButtonDown", { gamepadIndex: pad.index, button, value: state.value }, button);
			} else if (!pressed && held.has(button)) {
				held.delete(button);
				dispatch("GamepadButtonUp", { gamepadIndex: pad.index, button }, button);
			}
		}
	}

	function poll() {
		let reported;
		try {
			reported = typeof navigator.getGamepads === "function" ? navigator.getGamepads() : [];
		} catch (error) {
			// A frame without the gamepad permission throws on every call: stop asking.
			logWarning("InputManager: gamepads are not available here:", error);
			return;
		}
		for (const pad of reported || []) if (pad) pollPad(pad);
		requestAnimationFrame(poll);
	}

	requestAnimationFrame(poll);

	/* =========================
		REGISTRATION
	========================= */

	// (eventName, handler) or (eventName, filter, handler).
	function keyAndHandler(args) {
		if (args.length >= 3) return [listenerKey(args[0], args[1]), args[2]];
		return [listenerKey(args[0]), args[1]];
	}

	return {
		GamepadButton,

		Register(...args) {
			const [key, handler] = keyAndHandler(args);
			if (!listeners.has(key)) listeners.set(key, []);
			listeners.get(key).push(handler);
		},

		Unregister(...args) {
			const [key, handler] = keyAndHandler(args);
			const handlers = listeners.get(key);
			if (handlers) listeners.set(key, handlers.filter((h) => h !== handler));
		},

		UnregisterAll(eventName, filter) {
			listeners.delete(listenerKey(eventName, filter));
		},

		IsKeyDown(code) {
			return heldKeys.has(code);
		},

		IsGamepadButtonDown(gamepadIndex, button) {
			const held = pads.get(Number(gamepadIndex));
			return held ? held.has(Number(button)) : false;
		},
	};
})();
