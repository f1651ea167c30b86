// The asset registry file-metas.json and the rule that derives a record from a path.
import { isJsonObject, parseJsonOrNull, toDocumentJson } from './documentJson';
import { baseNameOf, editorTypeRow, extensionOf } from './fileTypes';
import { joinProjectPath, splitProjectPath } from './projectPath';

export type FileMetaProps = Record<string, unknown>;

/** A registry record as it is stored. */
export interface FileMetaRecord {
  path: string;
  type: string;
  copyToBuild: boolean;
  props: FileMetaProps;
}

/** The file file-metas.json. */
export interface FileMetas {
  version: 1;
  assets: Record<string, FileMetaRecord>;
}

/** A registry record in memory. */
export interface FileMeta extends FileMetaRecord {
  id: string;
  name: string;
  extension: string;
  containingPath: string[];
}

/** The stored record of a file at `path`, derived from its extension. */
export function deriveFileMetaRecord(path: readonly string[]): FileMetaRecord {
  const fileName = path[path.length - 1] ?? '';
  const extension = extensionOf(fileName);
  const row = extension === '' ? undefined : editorTypeRow(extension);
  return {
    path: joinProjectPath(path),
    type: row?.editorType ?? 'other',
    copyToBuild: row !== undefined,
    props: row?.editorType === 'font' ? { fontFamily: baseNameOf(fileName) } : {},
  };
}

/** The in-memory record for a stored one. */
export function fileMetaFromRecord(id: string, record: FileMetaRecord): FileMeta {
  const segments = splitProjectPath(record.path);
  const fileName = segments[segments.length - 1] ?? '';
  return {
    id,
    path: record.path,
    type: record.type,
    copyToBuild: record.copyToBuild,
    props: record.props,
    name: baseNameOf(fileName),
    extension: extensionOf(fileName),
    containingPath: segments.slice(0, -1),
  };
}

/** A new registry record with a fresh id for the file at `path`. */
export function createFileMeta(path: readonly string[], id: string = crypto.randomUUID()): FileMeta {
  return fileMetaFromRecord(id, deriveFileMetaRecord(path));
}

/**
 * The records of file-metas.json text, or null when the registry must be rebuilt:
 * missing, not JSON, an array (the older form), or a version other than 1.
 */
export function parseFileMetas(text: string | null): FileMeta[] | null {
  if (text === null) return null;
  const value = parseJsonOrNull(text);
  if (!isJsonObject(value) || value.version !== 1 || !isJsonObject(value.assets)) return null;
  const metas: FileMeta[] = [];
  for (const [id, stored] of Object.entries(value.assets)) {
    if (!isJsonObject(stored) || typeof stored.path !== 'string') {
      console.warn(`fileMeta: skipped registry record ${id} without a path`);
      continue;
    }
    const derived = deriveFileMetaRecord(splitProjectPath(stored.path));
    metas.push(fileMetaFromRecord(id, {
      path: stored.path,
      type: typeof stored.type === 'string' ? stored.type : derived.type,
      copyToBuild: typeof stored.copyToBuild === 'boolean' ? stored.copyToBuild : derived.copyToBuild,
      props: isJsonObject(stored.props) ? stored.props : {},
    }));
  }
  return metas;
}

/** The registry file for these records, in their order; only the stored fields are kept. */
export function serializeFileMetas(metas: readonly FileMeta[]): string {
  const registry: FileMetas = { version: 1, assets: {} };
  for (const meta of metas) {
    registry.assets[meta.id] = { path: meta.path, type: meta.type, copyToBuild: meta.copyToBuild, props: meta.props };
  }
  return toDocumentJson(registry);
}
