// Stores that hold state of the open project (the story store's edited node) register
// here to be cleared when the project store unloads the project, so this store does
// not import them.

type UnloadListener = () => void;
const listeners = new Set<UnloadListener>();

/** Runs `listener` whenever a project is unloaded; answers the function that removes it. */
export function onProjectUnload(listener: UnloadListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function notifyProjectUnloaded(): void {
  for (const listener of [...listeners]) {
    try {
      listener();
    } catch (error) {
      console.error('projectUnloadHooks: a listener failed:', error);
    }
  }
}
