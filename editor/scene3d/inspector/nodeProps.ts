import type { SceneNode3D } from '../scene3dTypes';

/** Typed reads of a node's props for the inspector's controls, and the one way to write them. */
export function nodeProps(node: () => SceneNode3D) {
  const props = () => node().props as Record<string, unknown>;
  return {
    num: (key: string, fallback = 0) => { const v = props()[key]; return typeof v === 'number' ? v : fallback; },
    str: (key: string, fallback = '') => { const v = props()[key]; return typeof v === 'string' ? v : fallback; },
    /** True only for a stored true, or, with `absentTrue`, also for a missing value. */
    bool: (key: string, absentTrue = false) => { const v = props()[key]; return v === undefined ? absentTrue : v === true; },
    set: (key: string, value: unknown) => {
      // The colour picker answers undefined when cleared; these colours are never cleared.
      if (value !== undefined) props()[key] = value;
    },
  };
}
