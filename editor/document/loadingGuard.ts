// While a document window reads its document in, what changes is the loading's and is not
// counted as an edit, so the window takes no edit meanwhile: presses, drops, typing and keys
// other than Tab reach nothing until the document is in. Nothing is made inert, so the focus
// keeps its place and Tab does not carry it out of the window while the document comes in.
import { onBeforeUnmount, onMounted, type Ref } from 'vue';

const REFUSED = ['pointerdown', 'click', 'dblclick', 'dragstart', 'drop', 'contextmenu', 'beforeinput', 'paste', 'cut', 'keydown'] as const;
/** The keys that only move the focus, which a loading window still lets through. */
const MOVING_KEYS = new Set(['Tab']);

/** Refuses the input that comes through `root` while `loading` holds. */
export function useLoadingGuard(root: Readonly<Ref<HTMLElement | null>>, loading: Readonly<Ref<boolean>>): void {
  const refuse = (event: Event) => {
    if (!loading.value || (event instanceof KeyboardEvent && MOVING_KEYS.has(event.key))) return;
    event.preventDefault();
    event.stopPropagation();
  };
  let guarded: HTMLElement | null = null;
  onMounted(() => {
    guarded = root.value;
    for (const type of REFUSED) guarded?.addEventListener(type, refuse, { capture: true });
  });
  onBeforeUnmount(() => {
    for (const type of REFUSED) guarded?.removeEventListener(type, refuse, { capture: true });
  });
}
