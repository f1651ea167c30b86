// The node id rule: every id the story editor makes is a lower-case slug, unique in its chapter.

/** A name as a node id before uniqueness: runs of other characters become "_", trimmed of "_", lower case. */
export function nodeIdFromName(name: string): string {
  const slug = name.trim().replace(/[^A-Za-z0-9.-]+/g, '_').replace(/^_+|_+$/g, '').toLowerCase();
  return slug === '' ? 'node' : slug;
}

/** The id for `name` that no id in `taken` has: forest_path, forest_path_1; act2 taken gives act3. */
export function uniqueNodeId(name: string, taken: ReadonlySet<string>): string {
  const base = nodeIdFromName(name);
  if (!taken.has(base)) return base;
  const numbered = /^(.*?)(\d+)$/.exec(base);
  const stem = numbered ? numbered[1] : `${base}_`;
  let count = numbered ? Number(numbered[2]) + 1 : 1;
  while (taken.has(`${stem}${count}`)) count += 1;
  return `${stem}${count}`;
}

/** The text a rename gives before the id rule: trimmed, lower case, runs of other characters as "_". */
export function normaliseRenamedId(text: string): string {
  return text.trim().toLowerCase().replace(/[^a-z0-9.-]+/g, '_');
}
