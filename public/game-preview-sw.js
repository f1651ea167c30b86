// Serves the last in-editor preview build from the cache "game-preview-active" under
// "game-preview/" beside this script; every other request goes to the network as usual.
const CACHE_NAME = 'game-preview-active';
const PREVIEW_PREFIX = new URL('game-preview/', self.location.href).pathname;

// A request's path in the form the editor caches files under: every segment percent-
// encoded as encodeURIComponent does, after decoding what the page encoded already. The
// editor's previewCacheKey.ts does the same on its side.
function cachePath(path) {
	return path.split('/').map((segment) => {
		let name = segment;
		try {
			name = decodeURIComponent(segment);
		} catch {
			// A "%" that starts no escape is part of the name.
		}
		return encodeURIComponent(name);
	}).join('/');
}

self.addEventListener('install', () => {
	self.skipWaiting();
});

self.addEventListener('activate', (event) => {
	event.waitUntil(self.clients.claim());
});

// While a new build goes into the cache, the game's window is already open and asking.
// The editor hands the build's files over with its announcement: they are answered from
// memory at once while this worker writes them to the cache. Any other request waits
// until the build is in (or a while has passed), then goes to the cache. An editor that
// writes the cache itself announces no files and says when it is done.
const FILL_WAIT_MS = 15000;
let filling = null;
// The files of the last build handed over, by cache path; the cache holds the same, and
// is what is left when this worker is stopped and started again.
let handed = new Map();

// Replaces the cache's content with the handed files; the error's text, or null. One
// build is written after the other, so files of two builds never mix in the cache.
let writing = Promise.resolve();
function writeCache(files) {
	const written = writing.then(() => replaceCache(files));
	writing = written;
	return written;
}

async function replaceCache(files) {
	try {
		await caches.delete(CACHE_NAME);
		const cache = await caches.open(CACHE_NAME);
		await Promise.all(files.map((file) => cache.put(new URL(file.path, self.location.href).href,
			new Response(file.bytes, { headers: { 'Content-Type': file.type } }))));
		return null;
	} catch (e) {
		return e instanceof Error ? e.message : String(e);
	}
}

function finishFilling(id) {
	if (!filling || filling.id !== id) return;
	filling.release();
	filling = null;
}

self.addEventListener('message', (event) => {
	const message = event.data || {};
	if (message.type === 'preview-filling') {
		if (filling) filling.release();
		let release = () => {};
		const done = new Promise((resolve) => { release = resolve; });
		const timer = setTimeout(release, FILL_WAIT_MS);
		filling = { id: message.id, done, release: () => { clearTimeout(timer); release(); } };
		const files = Array.isArray(message.files) ? message.files : null;
		handed = new Map(files ? files.map((file) => [file.path, file]) : []);
		const port = event.ports && event.ports[0];
		if (!files) {
			event.waitUntil(done);
			return;
		}
		// The editor opens the game's window once it knows the files are here.
		if (port) port.postMessage({ type: 'preview-received', id: message.id });
		event.waitUntil(writeCache(files).then((error) => {
			// A build that could not be written whole is not served from memory either.
			if (error !== null && filling && filling.id === message.id) handed = new Map();
			finishFilling(message.id);
			if (port) port.postMessage({ type: 'preview-written', id: message.id, error });
		}));
	} else if (message.type === 'preview-filled') {
		finishFilling(message.id);
	}
	// Any other message ("preview-warm" as a build for Play begins) only starts this worker.
});

function filled() {
	return filling ? filling.done : Promise.resolve();
}

function fromCache(path, key) {
	return filled()
		.then(() => caches.open(CACHE_NAME))
		.then((cache) => cache.match(new URL(path, self.location.href).href))
		.then((response) => response || new Response('Game preview file not found: ' + key, {
			status: 404,
			headers: { 'Content-Type': 'text/plain' },
		}));
}

self.addEventListener('fetch', (event) => {
	const url = new URL(event.request.url);
	if (url.origin !== self.location.origin || !url.pathname.startsWith(PREVIEW_PREFIX)) return;
	const key = url.pathname.slice(PREVIEW_PREFIX.length) || 'index.html';
	const path = cachePath(key);
	const file = handed.get(path);
	event.respondWith(file
		? Promise.resolve(new Response(file.bytes, { headers: { 'Content-Type': file.type } }))
		: fromCache(path, key));
});
