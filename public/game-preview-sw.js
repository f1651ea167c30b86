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

// While the editor fills the cache with a new build, the game's window is already open
// and asking: its requests wait here until the editor says the build is in (or a while
// has passed), so opening the window overlaps the writing of the files.
const FILL_WAIT_MS = 15000;
let filling = null;

self.addEventListener('message', (event) => {
	const message = event.data || {};
	if (message.type === 'preview-filling') {
		if (filling) filling.release();
		let release = () => {};
		const done = new Promise((resolve) => { release = resolve; });
		const timer = setTimeout(release, FILL_WAIT_MS);
		filling = { id: message.id, done, release: () => { clearTimeout(timer); release(); } };
		event.waitUntil(done);
	} else if (message.type === 'preview-filled' && filling && filling.id === message.id) {
		filling.release();
		filling = null;
	}
});

function filled() {
	return filling ? filling.done : Promise.resolve();
}

self.addEventListener('fetch', (event) => {
	const url = new URL(event.request.url);
	if (url.origin !== self.location.origin || !url.pathname.startsWith(PREVIEW_PREFIX)) return;
	const key = url.pathname.slice(PREVIEW_PREFIX.length) || 'index.html';
	event.respondWith(
		filled()
			.then(() => caches.open(CACHE_NAME))
			.then((cache) => cache.match(new URL(cachePath(key), self.location.href).href))
			.then((response) => response || new Response('Game preview file not found: ' + key, {
				status: 404,
				headers: { 'Content-Type': 'text/plain' },
			})),
	);
});
