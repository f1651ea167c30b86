// The asset registry as the build reads it: the current file-metas.json form or the
// older list of records, with paths checked before anything is read.
import { parseFileMetas, type FileMeta } from '../../project/fileMeta';
import { checkProjectPath, splitProjectPath } from '../../project/projectPath';

export interface BuildRecord {
  id: string;
  /** The path's segments, checked. */
  segments: string[];
  copyToBuild: boolean;
  /** The file name as stored in the project (its real case). */
  fileName: string;
}

function recordOf(meta: Partial<FileMeta> & { path?: unknown }, index: number): BuildRecord {
  const path = typeof meta.path === 'string' ? meta.path : Array.isArray(meta.path) ? (meta.path as string[]).join('/') : '';
  const segments = splitProjectPath(path);
  if (segments.length === 0) throw new Error(`registry record ${meta.id ?? index} has no path`);
  checkProjectPath(segments);
  return { id: String(meta.id ?? index), segments, copyToBuild: meta.copyToBuild === true, fileName: segments[segments.length - 1] };
}

export interface RegistryReadResult { records: BuildRecord[]; refused: string[] }

/** The registry's records in order; records whose path would leave the project are refused. */
export function readBuildRegistry(text: string): RegistryReadResult | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  const metas: unknown[] | null = Array.isArray(parsed) ? parsed : parseFileMetas(text);
  if (!metas) return null;
  const records: BuildRecord[] = [];
  const refused: string[] = [];
  metas.forEach((meta, index) => {
    try {
      records.push(recordOf(meta as Partial<FileMeta>, index));
    } catch (e) {
      refused.push((e as Error).message);
    }
  });
  return { records, refused };
}
