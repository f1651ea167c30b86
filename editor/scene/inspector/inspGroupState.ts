import { reactive } from 'vue';

// One open flag per group label for the page's life, shared by the 2D and 3D inspectors,
// so a section stays as the author left it across selections.
const openByLabel = reactive(new Map<string, boolean>());

export function useInspGroupState() {
  /** The label's flag, created from `initiallyOpen` the first time and never reset. */
  function isOpen(label: string, initiallyOpen: boolean): boolean {
    if (!openByLabel.has(label)) openByLabel.set(label, initiallyOpen);
    return openByLabel.get(label) === true;
  }
  function toggle(label: string): void {
    openByLabel.set(label, !openByLabel.get(label));
  }
  return { isOpen, toggle };
}
