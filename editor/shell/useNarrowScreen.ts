import { readonly, ref, type Ref } from 'vue';

/** A reactive flag that is true while the viewport is at most `width` pixels wide. */
export function useNarrowScreen(width = 768): Readonly<Ref<boolean>> {
  const narrow = ref(false);
  if (typeof globalThis.matchMedia !== 'function') return readonly(narrow);
  const query = globalThis.matchMedia(`(max-width: ${width}px)`);
  narrow.value = query.matches;
  // The flag lives as long as the page, like the store that holds it.
  query.addEventListener('change', (event) => {
    narrow.value = event.matches;
  });
  return readonly(narrow);
}
