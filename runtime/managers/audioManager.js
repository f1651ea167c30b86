/* global Assets, log, logWarning, logError */
// All sound of the game goes through one Web Audio graph: looping music and
// ambient tracks streamed from media elements, one-shot sounds and voice lines
// decoded into buffers, and five volume levels (master and four buses).
//
// Each track has a gain node of its own between its source and its bus: fades act
// on that node and volumes on the buses, so a fade never undoes a volume setting.
// Fades run on the audio context's clock; releases of replaced tracks run on timers.

const AudioManager = (() => {
	const SETTINGS_KEY = "audioSettings";
	const LEVELS = ["master", "music", "sfx", "ambient", "voice"];

	const AudioContextType = window.AudioContext || window.webkitAudioContext;
	const ctx = AudioContextType ? new AudioContextType() : null;
	if (!ctx) logWarning("AudioManager: Web Audio is not available; the game plays without sound");

	// Without Web Audio the levels are still kept, so settings screens work.
	function createGain() {
		if (ctx) return ctx.createGain();
		return { gain: { value: 1 }, connect() {}, disconnect() {} };
	}

	const master = createGain();
	if (ctx) master.connect(ctx.destination);
	const buses = { music: createGain(), sfx: createGain(), ambient: createGain(), voice: createGain() };
	for (const bus of Object.values(buses)) bus.connect(master);
	const gains = { master, ...buses };

	const buffers = new Map();
	const listeners = new Map();
	let currentMusic = null;
	let currentAmbient = null;

	/* =========================
		EVENTS
	========================= */

	// Handlers run one after another, each awaited; one that fails is reported and
	// the rest still run.
	async function dispatch(eventName, args, kwargs = {}) {
		const handlers = (listeners.get(eventName) || []).slice();
		for (const handler of handlers) {
			if (typeof handler !== "function") {
				logWarning("AudioManager: skipping a missing handler of \"" + eventName + "\"");
				continue;
			}
			try {
				await handler(args, kwargs);
			} catch (error) {
				logError("AudioManager: a handler of \"" + eventName + "\" failed:", error);
			}
		}
	}

	/* =========================
		LEVELS AND FADES
	========================= */

	// A finite number clamped to 0..1, or null for anything that is not one:
	// Web Audio throws on NaN and infinities.
	function toLevel(value) {
		const number = Number(value);
		if (!Number.isFinite(number)) return null;
		return Math.min(1, Math.max(0, number));
	}

	function setLevel(name, value) {
		const level = toLevel(value);
		if (level === null) {
			logWarning("AudioManager: " + name + " volume \"" + value + "\" is not a number; ignored");
			return;
		}
		gains[name].gain.value = level;
	}

	function fadeSeconds(fade) {
		const seconds = Number(fade);
		if (Number.isFinite(seconds)) return Math.max(0, seconds);
		logWarning("AudioManager: fade \"" + fade + "\" is not a number; using 1 second");
		return 1;
	}

	function fadeTo(node, target, seconds) {
		const param = node.gain;
		const now = ctx.currentTime;
		param.cancelScheduledValues(now);
		if (seconds <= 0) {
			param.setValueAtTime(target, now);
			return;
		}
		param.setValueAtTime(param.value, now);
		param.linearRampToValueAtTime(target, now + seconds);
	}

	/* =========================
		MUSIC AND AMBIENCE
	========================= */

	function createTrack(entry, key, crossOrigin) {
		const audio = new Audio();
		if (crossOrigin) audio.crossOrigin = "anonymous";
		audio.loop = true;
		audio.src = entry.path;
		const source = ctx.createMediaElementSource(audio);
		const gain = ctx.createGain();
		gain.gain.value = 0;
		source.connect(gain);
		return { audio, source, gain, key, stopping: false, released: false };
	}

	// Lets go of a track after its fade-out: stop, drop the media and, where asked,
	// the graph nodes.
	function releaseTrack(track, { reload = false, disconnect = true } = {}) {
		track.released = true;
		track.audio.pause();
		if (disconnect || reload) {
			track.audio.removeAttribute("src");
			if (reload) track.audio.load();
		}
		if (disconnect) {
			track.source.disconnect();
			track.gain.disconnect();
		}
	}

	function releaseLater(track, seconds, options) {
		setTimeout(() => releaseTrack(track, options), seconds * 1000);
	}

	function withAudio(what) {
		if (ctx) return true;
		logWarning("AudioManager: " + what + " skipped, Web Audio is not available");
		return false;
	}

	function PlayMusic(name, fade = 1) {
		log("Play music:", name);
		if (currentMusic && currentMusic.key === name) return;
		const entry = Assets.Get(name, "audio");
		if (!entry) {
			logWarning("Music \"" + name + "\" not found");
			return;
		}
		if (!withAudio("music")) return;
		const seconds = fadeSeconds(fade);
		const track = createTrack(entry, name, true);
		track.gain.connect(buses.music);
		ctx.resume().then(() => {
			// Stopped or replaced while the context waited for the user: stay silent.
			if (track.released || track.stopping) return;
			track.gain.gain.setValueAtTime(0, ctx.currentTime);
			const playing = track.audio.play();
			if (playing && typeof playing.catch === "function") playing.catch((error) => logError("Audio Playback Error:", error));
			fadeTo(track.gain, 1, seconds);
		}, (error) => logError("Audio Playback Error:", error));
		const previous = currentMusic;
		if (previous) {
			previous.stopping = true;
			fadeTo(previous.gain, 0, seconds);
			releaseLater(previous, seconds);
		}
		currentMusic = track;
		dispatch("MusicChanged", entry);
	}

	function StopMusic(fade = 1) {
		log("Stop music");
		if (!currentMusic) return;
		const track = currentMusic;
		const seconds = fadeSeconds(fade);
		track.stopping = true;
		fadeTo(track.gain, 0, seconds);
		currentMusic = null;
		dispatch("MusicStopped", []);
		releaseLater(track, seconds, { reload: true });
	}

	function PlayAmbient(name, fade = 1) {
		log("Play ambient:", name);
		if (currentAmbient && currentAmbient.key === name) return;
		const entry = Assets.Get(name, "audio");
		if (!entry) {
			logWarning("Ambient \"" + name + "\" not found");
			return;
		}
		if (!withAudio("ambience")) return;
		const seconds = fadeSeconds(fade);
		const track = createTrack(entry, name, false);
		track.gain.connect(buses.ambient);
		const playing = track.audio.play();
		// Expected before the first user gesture, so only a quiet console line.
		if (playing && typeof playing.catch === "function") playing.catch((error) => console.debug("AudioManager: ambient playback refused:", error));
		fadeTo(track.gain, 1, seconds);
		const previous = currentAmbient;
		if (previous) {
			fadeTo(previous.gain, 0, seconds);
			releaseLater(previous, seconds, { disconnect: false });
		}
		currentAmbient = track;
		dispatch("AmbientChanged", entry);
	}

	function StopAmbient(fade = 1) {
		log("Stop ambient");
		if (!currentAmbient) return;
		const track = currentAmbient;
		const seconds = fadeSeconds(fade);
		fadeTo(track.gain, 0, seconds);
		currentAmbient = null;
		dispatch("AmbientStopped", []);
		releaseLater(track, seconds, { disconnect: false });
	}

	/* =========================
		ONE-SHOTS
	========================= */

	function fetchArrayBuffer(url) {
		return new Promise((resolve, reject) => {
			const request = new XMLHttpRequest();
			request.open("GET", url, true);
			request.responseType = "arraybuffer";
			// Any HTTP answer goes to the decoder, which refuses what is not audio.
			request.onload = () => resolve(request.response);
			request.onerror = () => reject(new Error("Failed to load audio: " + url));
			request.send();
		});
	}

	// Older engines only call back; newer ones also return a promise.
	function decode(data) {
		return new Promise((resolve, reject) => {
			const result = ctx.decodeAudioData(data, resolve, reject);
			if (result && typeof result.then === "function") result.then(resolve, reject);
		});
	}

	async function loadBuffer(name) {
		if (buffers.has(name)) return buffers.get(name);
		const entry = Assets.Get(name, "audio");
		if (!entry) return null;
		const buffer = await decode(await fetchArrayBuffer(entry.path));
		buffers.set(name, buffer);
		return buffer;
	}

	async function playOnce(name, bus) {
		if (!withAudio("one-shot \"" + name + "\"")) return;
		const buffer = await loadBuffer(name);
		if (!buffer) return;
		const source = ctx.createBufferSource();
		source.buffer = buffer;
		source.connect(bus);
		source.start(0);
		dispatch("SFXPlayed", name);
	}

	async function PlaySFX(name) {
		log("Play SFX:", name);
		await playOnce(name, buses.sfx);
	}

	async function PlayVoice(name) {
		log("Play voice:", name);
		await playOnce(name, buses.voice);
	}

	function Unload(name) {
		buffers.delete(name);
	}

	/* =========================
		REGISTRATION
	========================= */

	function RegisterAudio(name, url, type = "sfx", { preload = false } = {}) {
		Assets.Register(name, "audio", { path: url, type, kind: "audio", key: name, name });
		if (preload && type !== "music" && type !== "ambient" && ctx) {
			loadBuffer(name).catch((error) => logWarning("AudioManager: preloading \"" + name + "\" failed:", error));
		}
	}

	/* =========================
		SETTINGS
	========================= */

	function ApplySettings(settings) {
		if (settings === null || typeof settings !== "object") return;
		for (const name of LEVELS) {
			const value = settings[name];
			if (value !== null && value !== undefined) setLevel(name, value);
		}
	}

	function SaveSettings() {
		const settings = {};
		for (const name of LEVELS) settings[name] = gains[name].gain.value;
		try {
			localStorage.setItem(SETTINGS_KEY, JSON.stringify(settings));
		} catch (error) {
			logError("AudioManager: could not save the audio settings:", error);
		}
	}

	function LoadSettings() {
		let text;
		try {
			text = localStorage.getItem(SETTINGS_KEY);
		} catch (error) {
			logWarning("AudioManager: could not read the audio settings:", error);
			return;
		}
		if (text === null) {
			ApplySettings({ master: 1, music: 1, sfx: 1, ambient: 1, voice: 1 });
			return;
		}
		let settings;
		try {
			settings = JSON.parse(text);
		} catch {
			logWarning("AudioManager: the saved audio settings do not parse; ignored");
			return;
		}
		ApplySettings(settings);
	}

	return {
		ctx,

		RegisterAudio,
		RegisterMusic: (name, url) => RegisterAudio(name, url, "music"),
		RegisterAmbient: (name, url) => RegisterAudio(name, url, "ambient"),
		RegisterVoice: (name, url) => RegisterAudio(name, url, "voice"),
		RegisterSFX: (name, url) => RegisterAudio(name, url, "sfx"),

		PlayMusic,
		StopMusic,
		PlayAmbient,
		StopAmbient,
		PlaySFX,
		PlayVoice,
		Unload,

		SetMasterVolume: (v) => setLevel("master", v),
		SetMusicVolume: (v) => setLevel("music", v),
		SetSfxVolume: (v) => setLevel("sfx", v),
		SetAmbientVolume: (v) => setLevel("ambient", v),
		SetVoiceVolume: (v) => setLevel("voice", v),
		GetMasterVolume: () => master.gain.value,
		GetMusicVolume: () => buses.music.gain.value,
		GetSfxVolume: () => buses.sfx.gain.value,
		GetAmbientVolume: () => buses.ambient.gain.value,
		GetVoiceVolume: () => buses.voice.gain.value,
		ApplySettings,
		SaveSettings,
		LoadSettings,

		Register(eventName, handler) {
			if (!listeners.has(eventName)) listeners.set(eventName, []);
			listeners.get(eventName).push(handler);
		},

		Unregister(eventName, handler) {
			const handlers = listeners.get(eventName);
			if (handlers) listeners.set(eventName, handlers.filter((h) => h !== handler));
		},
	};
})();
