// Project paths are arrays of segments relative to the project folder. Names that
// come from outside (zip entries, uploads, new names) pass through these checks
// before anything is written, so nothing lands outside the project.

export type ProjectPath = string[];

/** A name or path that would leave its folder or cannot name a file safely. */
export class UnsafePathError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'UnsafePathError';
  }
}

/** The stored form of a project path: segments joined with "/". */
export function joinProjectPath(path: readonly string[]): string {
  return path.join('/');
}

/** The segments of a stored path; empty segments are dropped. */
export function splitProjectPath(text: string): string[] {
  return text.split('/').filter((segment) => segment !== '');
}

/** The longest file or folder name the file systems of our desktops take, in UTF-8 bytes. */
export const MAX_NAME_BYTES = 255;
/**
 * The longest path inside a project an archive may name, in UTF-8 bytes: the shortest
 * whole-path limit of the desktops (1024 on macOS) still leaves room on Linux (4096) for the
 * folder the project lives in.
 */
export const MAX_ARCHIVE_PATH_BYTES = 1024;

const utf8Length = (text: string) => new TextEncoder().encode(text).length;

/** Why a single name is unsafe, or null when it is fine. */
export function segmentProblem(segment: string): string | null {
  if (segment === '') return 'an empty name';
  if (utf8Length(segment) > MAX_NAME_BYTES) return `a name longer than ${MAX_NAME_BYTES} bytes`;
  if (segment === '.' || segment === '..') return `the relative name "${segment}"`;
  if (segment.includes('\0')) return 'a NUL character';
  if (segment.includes('\\')) return 'a backslash';
  if (segment.includes('/')) return 'a slash';
  if (/^[A-Za-z]:/.test(segment)) return 'a drive letter';
  return null;
}

/** Throws UnsafePathError unless `name` is one safe file or folder name. */
export function checkName(name: string, what = 'name'): void {
  const problem = segmentProblem(name);
  if (problem) throw new UnsafePathError(`Refused ${what} "${name}": it contains ${problem}`);
}

/** Throws UnsafePathError unless every segment of the path is a safe name. */
export function checkProjectPath(path: readonly string[]): void {
  for (const segment of path) {
    const problem = segmentProblem(segment);
    if (problem) throw new UnsafePathError(`Refused path "${path.join('/')}": it contains ${problem}`);
  }
}

/**
 * The segments of a zip entry name, checked: no absolute name, and no empty, ".",
 * ".." or drive segment, backslash or NUL anywhere. A folder entry may end with "/".
 */
export function parseArchiveEntryName(name: string, isFolder = false): string[] {
  const refuse = (why: string): never => {
    throw new UnsafePathError(`Refused zip entry "${name}": ${why}`);
  };
  if (name.startsWith('/') || name.startsWith('\\')) refuse('it is an absolute path');
  const trimmed = isFolder && name.endsWith('/') ? name.slice(0, -1) : name;
  if (utf8Length(trimmed) > MAX_ARCHIVE_PATH_BYTES) refuse(`its path is longer than ${MAX_ARCHIVE_PATH_BYTES} bytes`);
  const segments = trimmed.split('/');
  for (const segment of segments) {
    const problem = segmentProblem(segment);
    if (problem) refuse(`it contains ${problem}`);
  }
  return segments;
}
