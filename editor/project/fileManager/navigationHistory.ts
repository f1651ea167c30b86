// The Back/Forward list of the folders the file manager has gone to, with its cursor.
import type { ProjectPath } from '../projectPath';

export interface NavigationHistory {
  entries: ProjectPath[];
  cursor: number;
}

export function emptyHistory(): NavigationHistory {
  return { entries: [], cursor: -1 };
}

/**
 * Records going from `shown` to `target`: the folder shown is recorded first while the
 * history is empty, entries after the cursor are dropped, the target becomes the newest.
 */
export function visit(history: NavigationHistory, shown: ProjectPath, target: ProjectPath): NavigationHistory {
  const entries = history.entries.length === 0 ? [[...shown]] : history.entries.slice(0, history.cursor + 1);
  entries.push([...target]);
  return { entries, cursor: entries.length - 1 };
}

export const canGoBack = (history: NavigationHistory): boolean => history.cursor > 0;
export const canGoForward = (history: NavigationHistory): boolean => history.cursor < history.entries.length - 1;

/** The history after one step back or forward, with the folder to show; null when there is no step. */
export function step(history: NavigationHistory, direction: -1 | 1): { history: NavigationHistory; path: ProjectPath } | null {
  if (direction < 0 ? !canGoBack(history) : !canGoForward(history)) return null;
  const cursor = history.cursor + direction;
  return { history: { entries: history.entries, cursor }, path: [...history.entries[cursor]] };
}
