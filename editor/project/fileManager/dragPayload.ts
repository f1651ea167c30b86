// What a drag out of the file area carries: the path text, and an empty item whose type
// names the registry type, so editors (the scene canvas) can tell what is coming while
// the drag is still over them, before they may read its data.
import type { FileMeta } from '../fileMeta';
import type { FileEntry } from '../backends';

export const KORVEL_DRAG_TYPE_PREFIX = 'application/x-korvel-';

/** The drag type of a registry record; sub-scenes have their own. */
export function dragTypeOf(meta: FileMeta | undefined): string | null {
  if (!meta) return null;
  const type = meta.type === 'scene' && meta.props.subScene === true ? 'subscene' : meta.type;
  return `${KORVEL_DRAG_TYPE_PREFIX}${type}`;
}

/** The entries a drag carries: the whole selection when the dragged entry is part of it. */
export function draggedEntries(entry: FileEntry, selection: readonly FileEntry[]): FileEntry[] {
  return selection.some((selected) => selected.id === entry.id) ? [...selection] : [entry];
}

/** The files a drop onto `folder` moves: folders stay, as does the target itself. */
export function filesToMove(dragged: readonly FileEntry[], folder: readonly string[]): FileEntry[] {
  const target = folder.join('/');
  return dragged.filter((entry) => entry.kind === 'file' && entry.id !== target);
}

export function writeDragData(transfer: DataTransfer, entry: FileEntry, meta: FileMeta | undefined): void {
  transfer.effectAllowed = 'copyMove';
  transfer.setData('text/plain', entry.id);
  const type = dragTypeOf(meta);
  if (type) transfer.setData(type, '');
}

/** True when the drag comes from the system's file browser rather than from the editor. */
export function carriesSystemFiles(transfer: DataTransfer | null): boolean {
  return Array.from(transfer?.types ?? []).includes('Files');
}
