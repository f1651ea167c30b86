/** Registers the browser preview's service worker; a refusal only warns, and the preview later times out. */
export function registerPreviewWorker(): void {
  if (typeof navigator === 'undefined' || !('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register(new URL('game-preview-sw.js', document.baseURI)).catch((e) => {
    console.warn('gamePreview: service worker registration failed:', e);
  });
}
