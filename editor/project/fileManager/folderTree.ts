// The rows of the folder tree: a flat list in display order, where a folder's open
// children follow it with a greater depth.
import { joinProjectPath, type ProjectPath } from '../projectPath';

export interface FolderTreeRow {
  name: string;
  path: ProjectPath;
  depth: number;
  open: boolean;
  loading: boolean;
  /** null while not yet tested. */
  hasChildren: boolean | null;
}

export function rootRow(): FolderTreeRow {
  return { name: 'assets', path: ['assets'], depth: 0, open: false, loading: false, hasChildren: null };
}

/** Left padding of a row in pixels. */
export function rowIndent(depth: number): number {
  return 4 + 14 * depth;
}

const collator = new Intl.Collator();

/** Sub-folder names sorted as the tree shows them. */
export function sortedFolderNames(names: readonly string[]): string[] {
  return [...names].sort((a, b) => collator.compare(a, b));
}

export function rowIndex(rows: readonly FolderTreeRow[], path: ProjectPath): number {
  const key = joinProjectPath(path);
  return rows.findIndex((row) => joinProjectPath(row.path) === key);
}

/** The rows with everything below row `index` (greater depth) removed and the row closed. */
export function collapseAt(rows: readonly FolderTreeRow[], index: number): FolderTreeRow[] {
  const row = rows[index];
  let end = index + 1;
  while (end < rows.length && rows[end].depth > row.depth) end += 1;
  return [...rows.slice(0, index), { ...row, open: false }, ...rows.slice(end)];
}

/** The rows with row `index` opened and its sub-folders inserted after it. */
export function expandAt(rows: readonly FolderTreeRow[], index: number, childNames: readonly string[]): FolderTreeRow[] {
  const collapsed = collapseAt(rows, index);
  const row = collapsed[index];
  const children = sortedFolderNames(childNames).map((name): FolderTreeRow => ({
    name, path: [...row.path, name], depth: row.depth + 1, open: false, loading: false, hasChildren: null,
  }));
  return [
    ...collapsed.slice(0, index),
    { ...row, open: true, loading: false, hasChildren: children.length > 0 },
    ...children,
    ...collapsed.slice(index + 1),
  ];
}

/** The path of the parent folder whose row shows an entry at `path`. */
export function parentPath(path: ProjectPath): ProjectPath {
  return path.slice(0, -1);
}
