/**
 * A function that loads its implementation on its first call. A folder's index offers it in
 * place of the implementation, so that entering the folder costs the page nothing until the
 * function is first called: the module behind it, and all it imports, load then.
 */
export function lazyEntry<A extends unknown[], R>(load: () => Promise<(...args: A) => Promise<R>>): (...args: A) => Promise<R> {
  return async (...args) => (await load())(...args);
}
