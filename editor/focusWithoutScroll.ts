/**
 * Makes every element's focus call scroll nothing unless the caller asks for it: the
 * editor is a fixed page of floating windows, and a focused field must not shift it.
 * Focusing the element that already has the focus changes nothing, so it is not passed on:
 * the browser would first bring the style of the whole page up to date, which in a large
 * scene costs as much as drawing it.
 */
export function installFocusWithoutScroll(prototype: HTMLElement = HTMLElement.prototype): void {
  const focus = prototype.focus;
  prototype.focus = function focusWithoutScroll(this: HTMLElement, options?: FocusOptions) {
    // The focus ring option is newer than the DOM types here.
    const asked = options as (FocusOptions & { focusVisible?: boolean }) | undefined;
    const onlyFocus = asked?.preventScroll !== false && asked?.focusVisible === undefined;
    if (onlyFocus && this.isConnected && this.ownerDocument.activeElement === this) return;
    focus.call(this, { preventScroll: true, ...options });
  };
}
