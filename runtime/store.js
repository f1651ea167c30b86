// Logging, the asset catalogue and the game variables. Loaded on every page
// before the managers and scenes, which use these globals directly.

/* =========================
	LOGGING
========================= */

// A stack line ends in "file:line:column", after "(", "@" or white space,
// optionally closed by ")" (the V8 and the Gecko/WebKit stack formats).
const LOG_FRAME_PATTERN = /(?:\(|@|\s)([^\s()@]+):(\d+):(\d+)\)?\s*$/;

// "[intro.js:57]" for the first frame outside this file, or null.
function callerLocation() {
	const stack = new Error().stack;
	if (typeof stack !== "string") return null;
	for (const line of stack.split("\n")) {
		const match = LOG_FRAME_PATTERN.exec(line);
		if (!match) continue;
		const file = match[1].split(/[?#]/)[0];
		if (file.endsWith("store.js")) continue;
		return "[" + file.split("/").pop() + ":" + match[2] + "]";
	}
	return null;
}

const Logger = {
	listeners: [],

	Register(fn) {
		this.listeners.push(fn);
	},

	Unregister(fn) {
		const index = this.listeners.indexOf(fn);
		if (index >= 0) this.listeners.splice(index, 1);
	},

	_write(level, args) {
		const location = callerLocation();
		if (location) console[level](location, ...args);
		else console[level](...args);
		// Listeners are synchronous and see the arguments without the location.
		for (const fn of this.listeners.slice()) callListener("Logger", fn, [level, args]);
	},
};

// A listener that throws must not break the operation that called it (a scene switch
// would leave its curtain down). Its failure is logged; a failure while that report
// itself is being written goes to the console only, so a logging listener that always
// throws cannot recurse.
let reportingListenerFailure = false;

function callListener(owner, fn, args) {
	try {
		fn(...args);
	} catch (error) {
		if (reportingListenerFailure) {
			console.error(owner + ": a listener failed:", error);
			return;
		}
		reportingListenerFailure = true;
		try {
			logError(owner + ": a listener failed:", error);
		} finally {
			reportingListenerFailure = false;
		}
	}
}

function log(...args) {
	Logger._write("log", args);
}

function logWarning(...args) {
	Logger._write("warn", args);
}

function logError(...args) {
	Logger._write("error", args);
}

/* =========================
	ASSETS
========================= */

const ASSET_MANIFEST = @@ASSET_MANIFEST@@;

const characterRegistry = @@CHARACTER_REGISTRY@@;

function hasOwn(object, key) {
	return object !== null && typeof object === "object" && Object.prototype.hasOwnProperty.call(object, key);
}

// Inside a game, asset paths are lower case with "_" for blanks and "/" for
// backslashes; absolute web addresses and data URLs are used as they are.
function gameAssetPath(url) {
	const text = String(url);
	if (/^(https?|data):/i.test(text)) return text;
	return text.toLowerCase().replace(/ /g, "_").replace(/\\/g, "/");
}

function fetchJson(url) {
	return fetch(url).then((response) => {
		if (!response.ok) throw new Error("HTTP " + response.status + " loading \"" + url + "\"");
		return response.json();
	});
}

const Assets = {
	manifest: ASSET_MANIFEST,
	characters: characterRegistry,
	registered: new Map(),
	fileCache: new Map(),

	Get(key, kind) {
		const k = String(key);
		if (kind !== undefined && kind !== null) {
			const ofKind = this.registered.get(kind);
			if (ofKind && ofKind.has(k)) return ofKind.get(k);
		}
		const anyKind = kind === undefined || kind === null;
		const entry = this.manifest.find((e) => (anyKind || e.kind === kind) && (e.key === k || e.name === k));
		return entry ?? null;
	},

	GetAll(kind) {
		return this.manifest.filter((e) => e.kind === kind);
	},

	_getOfKind(name, kind) {
		const entry = this.Get(name, kind);
		if (!entry) {
			// Straight to the console: Logger listeners are not meant to see these.
			console.warn("Assets: " + kind + " \"" + name + "\" not found");
			return null;
		}
		return { url: entry.path, e: entry };
	},

	GetImage(name) {
		return this._getOfKind(name, "image");
	},

	GetAudio(name) {
		return this._getOfKind(name, "audio");
	},

	GetVideo(name) {
		return this._getOfKind(name, "video");
	},

	GetModel(name) {
		return this._getOfKind(name, "model");
	},

	GetChapter(key) {
		return this._getOfKind(key, "chapter");
	},

	GetCharacter(key) {
		return hasOwn(this.characters, key) ? this.characters[key] : null;
	},

	GetVariant(key, variantName) {
		const character = this.GetCharacter(key);
		if (!character || !hasOwn(character.variants, variantName)) return null;
		return character.variants[variantName];
	},

	Register(name, kind, data) {
		if (!this.registered.has(kind)) this.registered.set(kind, new Map());
		this.registered.get(kind).set(String(name), data);
	},

	LoadFile(key, kind) {
		const cacheKey = kind + ":" + key;
		const cached = this.fileCache.get(cacheKey);
		if (cached) return cached;
		const entry = this.Get(key, kind);
		if (!entry) return Promise.reject(new Error("Asset \"" + key + "\" (" + kind + ") not found in manifest"));
		const load = fetchJson(entry.path).catch((error) => {
			// A failed load is forgotten so that the next call fetches again.
			if (this.fileCache.get(cacheKey) === load) this.fileCache.delete(cacheKey);
			throw error;
		});
		this.fileCache.set(cacheKey, load);
		return load;
	},

	LodeFileFromURL(url) {
		return fetchJson(gameAssetPath(url));
	},
};

/* =========================
	GAME VARIABLES
========================= */

const Store = (() => {
	// Without a prototype, so that every name (__proto__, constructor, toString) is an
	// ordinary variable and no variable can replace a prototype.
	const variables = Object.assign(Object.create(null), @@DEFAULT_VARIABLES@@);
	const listeners = new Map();
	const gameState = { paused: false };

	function defineOn(target, key, value) {
		Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
	}

	return {
		Get(key, defaultValue) {
			if (!hasOwn(variables, key)) variables[key] = defaultValue;
			return variables[key];
		},

		Set(key, value) {
			log("Store set:", key, "=", value);
			let old = variables[key];
			if (old === undefined || old === null) old = value;
			variables[key] = value;
			const handlers = listeners.get(key);
			if (!handlers) return;
			for (const handle of handlers.slice()) callListener("Store", handle, [value, old]);
		},

		Register(key, handle) {
			if (!listeners.has(key)) listeners.set(key, []);
			listeners.get(key).push(handle);
		},

		Unregister(key, handle) {
			const handlers = listeners.get(key);
			if (!handlers) return;
			listeners.set(key, handlers.filter((h) => h !== handle));
		},

		// The variable of that name without creating it; undefined when there is none. Unlike
		// GetState, a variable named paused is the story's own, not the game's pause flag.
		_peek(key) {
			return hasOwn(variables, key) ? variables[key] : undefined;
		},

		GetState() {
			const state = {};
			for (const key of Object.keys(variables)) defineOn(state, key, variables[key]);
			defineOn(state, "paused", gameState.paused);
			return state;
		},

		SetState(data) {
			for (const key of Object.keys(data)) defineOn(variables, key, data[key]);
			gameState.paused = data.paused === undefined ? false : data.paused;
		},
	};
})();
