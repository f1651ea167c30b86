/* global log, logError, Store, SaveManager */
// Owns the scenes of the running game: registration, loading scene scripts on
// first use, the full-screen switch behind the fade curtain, the boot sequence of
// splash scenes and start scene, and scenes attached into other elements.
//
// Switches are not queued: a switch started while another one waits makes the
// earlier one stop at its next wait, so only the newest switch unmounts, renders
// and lifts the curtain.

const SceneManager = (() => {
	const splashScenesStack = @@SPLASH_SCENES_STACK@@;
	const firstScene = @@FIRST_SCENE@@;
	const splashAutoAdvance = @@SPLASH_AUTO_ADVANCE@@;

	const scenes = new Map();
	const loads = new Map();
	const attachments = new Map();

	let mountedScene = null;
	let currentRoot = null;
	let splashTimer = null;
	let switchSerial = 0;
	let curtainSerial = 0;

	function wait(seconds) {
		return new Promise((resolve) => setTimeout(resolve, seconds * 1000));
	}

	// Animates the curtain's opacity; a newer animation ends the older one, which
	// then resolves with false.
	function animateCurtain(overlay, from, to, duration) {
		const serial = ++curtainSerial;
		if (!overlay) return Promise.resolve(true);
		return new Promise((resolve) => {
			const start = performance.now();
			const step = (frameTime) => {
				if (serial !== curtainSerial) {
					resolve(false);
					return;
				}
				// A frame's time can precede the call that asked for it.
				const t = Math.max(0, Math.min((frameTime - start) / (duration * 1000), 1));
				overlay.style.opacity = String(from + (to - from) * t);
				if (t >= 1) resolve(true);
				else requestAnimationFrame(step);
			};
			requestAnimationFrame(step);
		});
	}

	function showMissing(container, name) {
		const paragraph = document.createElement("p");
		paragraph.textContent = "Scene missing " + name;
		container.replaceChildren(paragraph);
		// Held as the current root so that the next switch clears it away.
		currentRoot = paragraph;
	}

	function cancelSplashAdvance() {
		if (splashTimer !== null) clearTimeout(splashTimer);
		splashTimer = null;
	}

	function autoAdvanceSeconds(name) {
		if (!Object.prototype.hasOwnProperty.call(splashAutoAdvance, name)) return 0;
		const seconds = Number(splashAutoAdvance[name]);
		return Number.isFinite(seconds) && seconds > 0 ? seconds : 0;
	}

	function sceneScriptUrl(name) {
		return "assets/scenes/" + encodeURIComponent(name) + ".js";
	}

	// Operations refer to the object by name, so that they also work when passed on
	// unbound (invoke(SceneManager.ShowNextStartScene, 500)).
	const manager = {
		Register(name, scene) {
			scenes.set(name, scene);
			log("Scene registered:", name);
		},

		LoadScene(name) {
			if (scenes.has(name)) return Promise.resolve();
			const pending = loads.get(name);
			if (pending) return pending;
			const url = sceneScriptUrl(name);
			const load = new Promise((resolve, reject) => {
				const script = document.createElement("script");
				script.src = url;
				script.async = true;
				script.addEventListener("load", () => {
					if (scenes.has(name)) resolve();
					else reject(new Error("Scene script loaded but \"" + name + "\" was not registered: " + url));
				});
				script.addEventListener("error", () => reject(new Error("Failed to load scene script: " + url)));
				document.head.appendChild(script);
			});
			loads.set(name, load);
			// A failed load is forgotten so that a later call tries again.
			load.catch(() => {
				if (loads.get(name) === load) loads.delete(name);
			});
			return load;
		},

		GetScene(name) {
			return scenes.get(name);
		},

		GetCurrentScene() {
			return Store.Get("scene");
		},

		async SwitchScene(name, fadeDuration = 1, fadeHold = 1, addToAutoSave = true) {
			const serial = ++switchSerial;
			const superseded = () => serial !== switchSerial;
			cancelSplashAdvance();

			const loading = manager.LoadScene(name).then(() => null, (error) => error);
			const overlay = document.getElementById("fade-overlay");
			const fading = fadeDuration > 0;

			if (fading) {
				if (overlay) overlay.classList.add("visible");
				await animateCurtain(overlay, 0, 1, fadeDuration);
				if (superseded()) return;
				await wait(fadeHold);
				if (superseded()) return;
			} else if (overlay) {
				// An earlier switch may have left the curtain down or on its way.
				curtainSerial++;
				overlay.style.opacity = "0";
				overlay.classList.remove("visible");
			}

			// Only a scene that was mounted is unmounted: a switch that failed or was
			// superseded before rendering left nothing to tear down.
			if (mountedScene) {
				const leaving = mountedScene;
				mountedScene = null;
				// A scene script that fails while leaving must not strand the player
				// behind the curtain: the next scene still comes.
				try {
					leaving.onUnmounted?.();
				} catch (error) {
					logError("Scene failed while leaving:", error);
				}
			}
			// Nothing that records the switch may strand the player behind the curtain
			// either: the curtain lifts and the next scene comes.
			try {
				Store.Set("scene", name);
				if (addToAutoSave) SaveManager.SaveAutoSave();
			} catch (error) {
				logError("Scene switch: recording the scene failed:", error);
			}

			if (fading) {
				animateCurtain(overlay, 1, 0, fadeDuration).then((finished) => {
					if (finished && overlay) overlay.classList.remove("visible");
				});
			}

			const container = document.getElementById("scene-container");
			if (!container) return;
			if (currentRoot) currentRoot.remove();
			currentRoot = null;

			const failure = await loading;
			if (superseded()) return;
			const scene = scenes.get(name);
			if (failure || !scene) {
				if (failure) console.error(failure);
				showMissing(container, name);
				return;
			}

			const root = scene.render?.();
			if (root) {
				currentRoot = root;
				container.appendChild(root);
			}
			mountedScene = scene;
			await scene.onMounted?.(root);
			if (superseded()) return;
			scene.startAttachedScenes?.();
			// onEnter or onStart may already have switched on.
			if (superseded()) return;

			const seconds = autoAdvanceSeconds(name);
			if (seconds > 0) splashTimer = setTimeout(() => {
				splashTimer = null;
				manager.ShowNextStartScene();
			}, seconds * 1000);
		},

		ShowNextStartScene() {
			if (splashScenesStack.length === 0) {
				SaveManager.ClearAutoSave();
				return manager.SwitchScene(firstScene, 1, 1);
			}
			return manager.SwitchScene(splashScenesStack.shift(), 1, 1);
		},

		async AttachScene(name, domTargetOrSelector) {
			let target = domTargetOrSelector;
			if (typeof domTargetOrSelector === "string") {
				target = document.querySelector(domTargetOrSelector);
				if (!target) throw new Error("AttachScene: no element matches selector \"" + domTargetOrSelector + "\"");
			}
			if (attachments.has(name)) manager.DetachScene(name);
			await manager.LoadScene(name);
			const scene = scenes.get(name);
			if (!scene) throw new Error("AttachScene: scene \"" + name + "\" failed to register after load");
			const renderedRoot = scene.render?.();
			if (renderedRoot) {
				target.appendChild(renderedRoot);
				await scene.onMounted?.(renderedRoot);
				scene.startAttachedScenes?.();
			}
			attachments.set(name, { domTarget: target, renderedRoot });
		},

		DetachScene(name) {
			const attachment = attachments.get(name);
			if (!attachment) return;
			scenes.get(name)?.onUnmounted?.();
			attachment.renderedRoot?.remove();
			attachments.delete(name);
		},
	};
	return manager;
})();
