/**
 * Makes every element's focus call scroll nothing unless the caller asks for it: the
 * editor is a fixed page of floating windows, and a focused field must not shift it.
 */
export function installFocusWithoutScroll(prototype: HTMLElement = HTMLElement.prototype): void {
  const focus = prototype.focus;
  prototype.focus = function focusWithoutScroll(this: HTMLElement, options?: FocusOptions) {
    focus.call(this, { preventScroll: true, ...options });
  };
}
