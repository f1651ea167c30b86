// The game preview: the service worker that serves a built game to the preview frame, and the frame itself.
export { default as gamePreviewFrame } from './gamePreviewFrame.vue';
export { runPreview } from './previewRoutine';
export type { PreviewKind } from './previewRoutine';
export { registerPreviewWorker } from './previewWorker';
export { useGamePreview } from './useGamePreview';
export type { PreviewOptions } from './previewWindow';
