/**
 * Runs `task` once the page has drawn its next frame, for start-up work the first screen does not
 * need: a frame callback runs before that paint, the task queued from it after.
 */
export function afterFirstFrame(task: () => void): void {
  requestAnimationFrame(() => setTimeout(task, 0));
}
