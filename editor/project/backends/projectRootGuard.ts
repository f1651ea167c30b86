// A project whose folder was moved away or deleted while it was open. Its writes are refused
// before anything is created, so the editor never rebuilds a stray folder holding a scene and
// no project.json; the frame hears of it once and lets the author close the project or pick
// its folder again.

export class ProjectRootMissingError extends Error {
  constructor(readonly folder: string) {
    super(`The project folder "${folder}" is gone (it holds no project.json), so nothing was written. Close the project, or pick its folder again.`);
    this.name = 'ProjectRootMissingError';
  }
}

type RootMissingListener = (folder: string) => void;
const listeners = new Set<RootMissingListener>();

/** Hears of every refused write; answers the function that stops listening. */
export function onProjectRootMissing(listener: RootMissingListener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Throws, and tells the listeners, when the open project's folder no longer holds project.json. */
export async function requireProjectRoot(folder: string, hasSettings: () => Promise<boolean>): Promise<void> {
  let present: boolean;
  try {
    present = await hasSettings();
  } catch {
    present = false;
  }
  if (present) return;
  console.warn(`projectRootGuard: refusing to write into "${folder}": it holds no project.json`);
  for (const listener of listeners) listener(folder);
  throw new ProjectRootMissingError(folder);
}
