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

self.addEventListener('fetch', (event) => {
	const url = new URL(event.request.url);
	if (url.origin !== self.location.origin || !url.pathname.startsWith(PREVIEW_PREFIX)) return;
	const key = url.pathname.slice(PREVIEW_PREFIX.length) || 'index.html';
	event.respondWith(
		caches.open(CACHE_NAME)
			.then((cache) => cache.match(new URL(cachePath(key), self.location.href).href))
			.then((response) => response || new Response('Game preview file not found: ' + key, {
				status: 404,
				headers: { 'Content-Type': 'text/plain' },
			})),
	);
});
