// Plays a clip on the scene canvas: the animator's element carries the layer CSS, so adding
// the clip's playing class starts the browser's own animations, which are then driven
// through the Web Animations API.

const PLAY_STATE_VAR = '--kvanim-play-state';

export function playingClass(nodeId: string, clipId: string): string {
  return `scene-${nodeId}--playing-${clipId}`;
}

function animatorElement(nodeId: string): HTMLElement | null {
  return document.querySelector<HTMLElement>(`.scene-node-${CSS.escape(nodeId)}`);
}

function ensurePlaying(element: HTMLElement, cls: string): void {
  if (element.classList.contains(cls)) return;
  element.classList.add(cls);
  // A reflow here makes the browser start the animations the class has just switched on.
  void element.offsetWidth;
}

function each(element: HTMLElement, fn: (animation: Animation) => void): void {
  for (const animation of element.getAnimations({ subtree: true })) fn(animation);
}

export function previewPlay(nodeId: string, clipId: string, atMs: number): void {
  const element = animatorElement(nodeId);
  if (!element) return;
  ensurePlaying(element, playingClass(nodeId, clipId));
  each(element, (a) => { a.currentTime = atMs; a.play(); });
}

export function previewPause(nodeId: string): void {
  const element = animatorElement(nodeId);
  if (element) each(element, (a) => a.pause());
}

export function previewScrub(nodeId: string, clipId: string, atMs: number): void {
  const element = animatorElement(nodeId);
  if (!element) return;
  ensurePlaying(element, playingClass(nodeId, clipId));
  each(element, (a) => { a.currentTime = atMs; a.pause(); });
}

export function previewStop(nodeId: string, clipId: string): void {
  const element = animatorElement(nodeId);
  if (!element) return;
  element.classList.remove(playingClass(nodeId, clipId));
  element.style.removeProperty(PLAY_STATE_VAR);
}
