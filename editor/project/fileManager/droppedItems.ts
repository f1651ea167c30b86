// Reads what the author drops from the system: plain files, and folders read entry by
// entry through the browser's entry interface (batch after batch until a batch comes
// back empty). The reading sits behind the small entry shapes below, so fake entries
// stand in for the browser's in tests.
import { segmentProblem } from '../projectPath';

export interface DroppedFileEntry {
  isFile: true;
  isDirectory: false;
  name: string;
  file(success: (file: File) => void, failure?: (error: unknown) => void): void;
}

export interface DroppedDirectoryEntry {
  isFile: false;
  isDirectory: true;
  name: string;
  createReader(): { readEntries(success: (batch: DroppedEntry[]) => void, failure?: (error: unknown) => void): void };
}

export type DroppedEntry = DroppedFileEntry | DroppedDirectoryEntry;

/** One thing taken from a drop: a folder entry to read, or a file as it is. */
export type DroppedItem = { entry: DroppedEntry } | { file: File };

export interface DroppedContents {
  /** Folders to create, relative to the drop target, parents first. */
  folders: string[][];
  /** Files with the folder they go into, relative to the drop target. */
  files: { folder: string[]; file: File }[];
  /** Names that cannot name an entry of the project; they and their contents are left out. */
  skipped: string[];
}

/**
 * The items of a drop. Must run inside the drop event: the browser empties the transfer
 * once the event returns.
 */
export function droppedItems(transfer: DataTransfer): DroppedItem[] {
  const items: DroppedItem[] = [];
  for (const item of Array.from(transfer.items ?? [])) {
    if (item.kind !== 'file') continue;
    const entry = typeof item.webkitGetAsEntry === 'function' ? item.webkitGetAsEntry() : null;
    if (entry) items.push({ entry: entry as unknown as DroppedEntry });
    else {
      const file = item.getAsFile();
      if (file) items.push({ file });
    }
  }
  if (items.length === 0) for (const file of Array.from(transfer.files ?? [])) items.push({ file });
  return items;
}

function readBatch(reader: ReturnType<DroppedDirectoryEntry['createReader']>): Promise<DroppedEntry[]> {
  return new Promise((resolve, reject) => reader.readEntries(resolve, reject));
}

function readFile(entry: DroppedFileEntry): Promise<File> {
  return new Promise((resolve, reject) => entry.file(resolve, reject));
}

/** Reads every dropped item, folders recursively, into the folders and files to write. */
export async function readDroppedItems(items: readonly DroppedItem[]): Promise<DroppedContents> {
  const contents: DroppedContents = { folders: [], files: [], skipped: [] };

  const visit = async (entry: DroppedEntry, folder: string[]): Promise<void> => {
    if (segmentProblem(entry.name)) {
      contents.skipped.push(entry.name);
      return;
    }
    if (entry.isFile) {
      contents.files.push({ folder, file: await readFile(entry) });
      return;
    }
    const path = [...folder, entry.name];
    contents.folders.push(path);
    const reader = entry.createReader();
    for (let batch = await readBatch(reader); batch.length > 0; batch = await readBatch(reader)) {
      for (const child of batch) await visit(child, path);
    }
  };

  for (const item of items) {
    if ('entry' in item) await visit(item.entry, []);
    else if (segmentProblem(item.file.name)) contents.skipped.push(item.file.name);
    else contents.files.push({ folder: [], file: item.file });
  }
  return contents;
}
