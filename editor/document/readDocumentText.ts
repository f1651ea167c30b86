import type { StorageBackend } from '../project/backends';
import type { ProjectPath } from '../project/projectPath';

/** What reading a document file gave: its text, no file at all, or a failure to read it. */
export type DocumentReadOutcome = { text: string } | { missing: true } | { error: string };

/** Reads a document as text, telling a missing file from one that could not be read. */
export async function readDocumentText(backend: StorageBackend | null, path: ProjectPath): Promise<DocumentReadOutcome> {
  if (!backend) return { error: 'no project is open' };
  try {
    const text = await backend.readFileRaw(path);
    return text === null ? { missing: true } : { text };
  } catch (e) {
    return { error: e instanceof Error ? e.message : String(e) };
  }
}
