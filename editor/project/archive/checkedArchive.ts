// What an opened archive is, apart from the code that opens it: the hub checks an archive it
// is handed with these alone, and the archive code loads only when an archive is opened.

export interface ArchiveEntry {
  path: string[];
  /** How many bytes read() hands out: the checked size of the contents. */
  size: number;
  read(): Promise<Uint8Array>;
}

/** A zip whose entries all passed the checks of `openArchive`. */
export interface CheckedArchive {
  entries: ArchiveEntry[];
}

/** The zip could not be read at all. */
export class InvalidArchiveError extends Error {
  constructor(message = 'Not a valid zip file') {
    super(message);
    this.name = 'InvalidArchiveError';
  }
}

/** A project archive has a project.json at its root and at least one file under assets/. */
export function isProjectArchive(archive: CheckedArchive): boolean {
  const names = archive.entries.map((entry) => entry.path.join('/'));
  return names.includes('project.json') && names.some((name) => name.startsWith('assets/'));
}
