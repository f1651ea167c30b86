// A modal dialog keeps the keyboard to itself: while it is shown, everything of the page
// beside it is inert, so Tab and Shift+Tab cycle through the dialog's own controls (and the
// browser's) and never reach the page it covers; once it goes, the page comes back and the
// focus returns to what held it before, when that is still there.
import { onBeforeUnmount, watch, type Ref } from 'vue';

/**
 * Makes every element beside the path from `element` up to the body inert, except those that
 * already were; returns what gives them back and returns the focus.
 */
export function holdFocusWithin(element: HTMLElement): () => void {
  const opener = element.ownerDocument.activeElement;
  const made: HTMLElement[] = [];
  for (let inside: HTMLElement = element; inside.parentElement !== null && inside !== element.ownerDocument.body; inside = inside.parentElement) {
    for (const sibling of inside.parentElement.children) {
      if (sibling === inside || !(sibling instanceof HTMLElement) || sibling.inert) continue;
      sibling.inert = true;
      made.push(sibling);
    }
  }
  return () => {
    for (const sibling of made) sibling.inert = false;
    const focused = element.ownerDocument.activeElement;
    const lost = focused === null || focused === element.ownerDocument.body || element.contains(focused) || !focused.isConnected;
    if (lost && opener instanceof HTMLElement && opener.isConnected) opener.focus({ preventScroll: true });
  };
}

/** Holds the focus within the element `dialog` refers to for as long as it is shown. */
export function useModalFocus(dialog: Readonly<Ref<HTMLElement | null>>): void {
  let release: (() => void) | null = null;
  const letGo = () => {
    release?.();
    release = null;
  };
  watch(dialog, (element) => {
    letGo();
    if (element) release = holdFocusWithin(element);
  }, { immediate: true, flush: 'post' });
  onBeforeUnmount(letGo);
}
