// A window the author opens takes the focus, so that the keyboard goes on inside it. Its
// content may still be arriving (a component loaded on demand), so the focus waits for the
// first control to appear, for a short while, and falls back to the window's own buttons.

const TABBABLE = 'button, input, select, textarea, a[href], [tabindex], [contenteditable="true"]';
/** How many frames a window's content is given to show its first control. */
const FRAMES_TO_WAIT = 60;

/** The first control of `container` that Tab would stop at. */
export function firstTabbable(container: ParentNode): HTMLElement | null {
  for (const element of container.querySelectorAll<HTMLElement>(TABBABLE)) {
    if (element.tabIndex < 0 || element.matches(':disabled') || element.closest('[inert]') !== null) continue;
    if (element.getClientRects().length === 0) continue;
    return element;
  }
  return null;
}

/**
 * Focuses the first control of `content` once it has one, or `fallback` when none came in
 * time; gives up when the focus was meanwhile put somewhere else than where it started.
 */
export function focusWhenReady(content: HTMLElement, fallback: () => HTMLElement | null): void {
  const start = content.ownerDocument.activeElement;
  let frames = 0;
  const attempt = () => {
    if (!content.isConnected || content.ownerDocument.activeElement !== start) return;
    const target = firstTabbable(content);
    if (target) target.focus();
    else if (++frames < FRAMES_TO_WAIT) requestAnimationFrame(attempt);
    else fallback()?.focus();
  };
  attempt();
}
