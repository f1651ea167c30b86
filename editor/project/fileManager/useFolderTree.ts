// The folder tree's rows with their per-folder cache of sub-folders, read through the
// active backend.
import { ref } from 'vue';
import type { ProjectPath } from '../projectPath';
import { joinProjectPath } from '../projectPath';
import type { StorageBackend } from '../backends';
import { collapseAt, expandAt, rootRow, rowIndex, type FolderTreeRow } from './folderTree';

export function useFolderTree(backend: () => StorageBackend | null, showHidden: () => boolean) {
  const rows = ref<FolderTreeRow[]>([rootRow()]);
  const cache = new Map<string, string[]>();

  async function childFolders(path: ProjectPath): Promise<string[]> {
    const key = joinProjectPath(path);
    const cached = cache.get(key);
    if (cached) return cached;
    const active = backend();
    if (!active) return [];
    const names = (await active.readDir(path))
      .filter((entry) => entry.kind === 'directory' && (showHidden() || !entry.name.startsWith('.')))
      .map((entry) => entry.name);
    cache.set(key, names);
    return names;
  }

  function patchRow(path: ProjectPath, change: Partial<FolderTreeRow>): void {
    const index = rowIndex(rows.value, path);
    if (index < 0) return;
    const next = [...rows.value];
    next[index] = { ...next[index], ...change };
    rows.value = next;
  }

  /** Tests a row for sub-folders, so a row without any shows no chevron. */
  async function testChildren(path: ProjectPath): Promise<void> {
    const names = await childFolders(path);
    patchRow(path, { hasChildren: names.length > 0 });
  }

  async function expand(path: ProjectPath): Promise<void> {
    if (rowIndex(rows.value, path) < 0) return;
    patchRow(path, { loading: true });
    const names = await childFolders(path);
    const index = rowIndex(rows.value, path);
    if (index < 0) return;
    rows.value = expandAt(rows.value, index, names);
    for (const row of rows.value) {
      if (row.hasChildren === null && row.depth === rows.value[index].depth + 1) void testChildren(row.path);
    }
  }

  function collapse(path: ProjectPath): void {
    const index = rowIndex(rows.value, path);
    if (index >= 0) rows.value = collapseAt(rows.value, index);
  }

  async function toggle(path: ProjectPath): Promise<void> {
    const row = rows.value[rowIndex(rows.value, path)];
    if (!row) return;
    if (row.open) collapse(path);
    else await expand(path);
  }

  /** Drops the folder's cache; an open row is read again, a closed one only re-tested. */
  async function refresh(path: ProjectPath): Promise<void> {
    cache.delete(joinProjectPath(path));
    const row = rows.value[rowIndex(rows.value, path)];
    if (!row) return;
    if (row.open) await expand(path);
    else await testChildren(path);
  }

  /** Back to the single row "assets", expanded when it has sub-folders. */
  async function reset(): Promise<void> {
    cache.clear();
    rows.value = [rootRow()];
    const names = await childFolders(['assets']);
    if (names.length > 0) await expand(['assets']);
    else patchRow(['assets'], { hasChildren: false });
  }

  return { rows, expand, collapse, toggle, refresh, reset };
}
