// Node ids of imported stories. Unlike the editor's own id rule a full stop is dropped,
// so a source name always gives a plain lower-case slug.

/**
 * Trim, lower-case, "_" for each run of white space, keep [a-z0-9_-]; may be empty.
 * Accented letters are first taken apart into base letter and marks, so "ê" keeps its
 * "e" instead of vanishing with everything else outside the kept set.
 */
export function importSlug(name: string): string {
  return name.normalize('NFD').replace(/\p{M}/gu, '').trim().toLowerCase().replace(/\s+/g, '_').replace(/[^a-z0-9_-]/g, '');
}

/** The import slug of a name; "node" when nothing is left. */
export function slugifyNodeId(name: string): string {
  return importSlug(name) || 'node';
}

/** `base` when `isTaken` says no, else `base_1`, `base_2` … */
export function freeSuffixedName(base: string, isTaken: (candidate: string) => boolean): string {
  if (!isTaken(base)) return base;
  for (let count = 1; ; count += 1) {
    const candidate = `${base}_${count}`;
    if (!isTaken(candidate)) return candidate;
  }
}

/**
 * Gives every source name (passage or label, as written) a node id. Two names whose
 * slugs coincide get "_1", "_2" … so the chapter's ids stay unique; links resolve
 * through the returned map, so they still reach the node they name.
 */
export function assignNodeIds(names: readonly string[]): { ids: string[]; idByName: Map<string, string> } {
  const used = new Set<string>();
  const idByName = new Map<string, string>();
  const ids = names.map((name) => {
    const id = freeSuffixedName(slugifyNodeId(name), (candidate) => used.has(candidate));
    used.add(id);
    if (!idByName.has(name)) idByName.set(name, id);
    return id;
  });
  return { ids, idByName };
}
