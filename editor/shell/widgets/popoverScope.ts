import { inject, provide, type InjectionKey } from 'vue';

// A colour popover lives in the page's body, outside the DOM of the component that opened it,
// so "a click inside" cannot be asked of the DOM alone: a picker nested in another picker's
// popover (a gradient stop's colour) must count as inside its parent.

type Contains = (target: Node) => boolean;

interface PopoverScope {
  register(contains: Contains): () => void;
}

const POPOVER_SCOPE: InjectionKey<PopoverScope> = Symbol('colorPopoverScope');

/**
 * Joins the enclosing picker's scope and opens one for nested pickers. `own` tells whether a
 * node is inside this picker's swatch or popover; the result also answers for nested pickers.
 */
export function usePopoverScope(own: Contains): { contains: Contains; leave: () => void } {
  const nested = new Set<Contains>();
  const contains: Contains = (target) => own(target) || [...nested].some((inner) => inner(target));
  provide(POPOVER_SCOPE, {
    register(inner) {
      nested.add(inner);
      return () => nested.delete(inner);
    },
  });
  const leave = inject(POPOVER_SCOPE, null)?.register(contains) ?? (() => {});
  return { contains, leave };
}
