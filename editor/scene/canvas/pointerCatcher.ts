// The browser looks for what lies under the pointer for every pointer event (the move onto a
// node, the press, the release) and again after every frame that changed the page under a
// resting pointer, and over a stage of thousands of nodes each look visits every node's layer:
// most of what a click that selects a node costs. A catcher laid over the nodes ends each look
// at once. A press or a context menu looks once for what lies beneath it and goes on to that
// element as the same event, so every node's own handlers take it as before; a pointer that
// rests takes the cursor and the title of what it rests on.
import { onBeforeUnmount, type Ref } from 'vue';

/** How long the pointer stays still before the catcher shows what lies beneath it. */
const REST_MS = 120;

export function usePointerCatcher(catcher: Ref<HTMLElement | null>) {
  let resting: ReturnType<typeof setTimeout> | null = null;

  function stopWaiting(): void {
    if (resting !== null) clearTimeout(resting);
    resting = null;
  }

  /** The topmost element under the point other than the catcher, as the browser would have found it. */
  function beneath(x: number, y: number): Element | null {
    const element = catcher.value;
    if (!element) return null;
    element.style.pointerEvents = 'none';
    try {
      return document.elementFromPoint(x, y);
    } finally {
      element.style.pointerEvents = '';
    }
  }

  /**
   * Sends the event on to the element beneath, as if the browser had found it there; the
   * original stops at the catcher, so the handlers on the way up take the event once, from that
   * element (a listener of the capture phase above the stage sees both).
   */
  function passOn(event: MouseEvent): void {
    stopWaiting();
    const target = beneath(event.clientX, event.clientY);
    if (!target || target === catcher.value) return;
    event.stopPropagation();
    const copy = new (event.constructor as typeof MouseEvent)(event.type, event);
    target.dispatchEvent(copy);
    if (copy.defaultPrevented) event.preventDefault();
  }

  function showBeneath(x: number, y: number): void {
    const element = catcher.value;
    const target = beneath(x, y);
    if (!element) return;
    const titled = target?.closest('[title]');
    element.style.cursor = target ? getComputedStyle(target).cursor : '';
    element.title = titled && element.parentElement?.contains(titled) ? titled.getAttribute('title') ?? '' : '';
  }

  function onMove(event: PointerEvent): void {
    stopWaiting();
    // While a button is held the pressed element has the pointer, and shows its own cursor.
    if (event.buttons !== 0) return;
    const { clientX, clientY } = event;
    resting = setTimeout(() => {
      resting = null;
      showBeneath(clientX, clientY);
    }, REST_MS);
  }

  onBeforeUnmount(stopWaiting);

  return { onPress: passOn, onContextMenu: passOn, onMove, onLeave: stopWaiting };
}
