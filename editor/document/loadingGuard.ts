// While a document window reads its document in, what changes is the loading's and is not
// counted as an edit, so the window takes no edit meanwhile: presses, drops and its own keys
// reach nothing until the document is in. Its inspector is made inert by the window (its
// fields would take typing); its tree keeps its place in the tab order, so that Tab does not
// carry the focus out of the window while the document comes in.
import { onBeforeUnmount, onMounted, watch, type Ref } from 'vue';

const REFUSED = ['pointerdown', 'click', 'dblclick', 'dragstart', 'drop', 'contextmenu'] as const;

export interface LoadingGuard {
  /** `run`, made to do nothing while the document loads. */
  whenLoaded<A extends unknown[]>(run: (...args: A) => void): (...args: A) => void;
}

export function useLoadingGuard(root: Readonly<Ref<HTMLElement | null>>, loading: Readonly<Ref<boolean>>): LoadingGuard {
  const refuse = (event: Event) => {
    if (!loading.value) return;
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
  // A focus inside a pane that turns inert would fall to the page; the window keeps it.
  watch(loading, (now) => {
    const element = root.value;
    if (now && element && element !== document.activeElement && element.contains(document.activeElement)) element.focus({ preventScroll: true });
  }, { flush: 'sync' });
  return {
    whenLoaded: (run) => (...args) => {
      if (!loading.value) run(...args);
    },
  };
}
