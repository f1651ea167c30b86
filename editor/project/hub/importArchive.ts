// Reading a ".korvel" file chosen for import: a checked zip with a project.json and
// something under assets/, and the name it will be imported under.
import { parseProjectSettings, type ProjectSettings } from '../projectSettings';
import { InvalidArchiveError, isProjectArchive, openArchive } from '../archive';
import { importName } from './importNaming';

export type ImportCheck = { ok: true; name: string } | { ok: false; message: string };

/** The archive's project.json, or null when it is missing or not a JSON object: the name then comes from the file's. */
async function archiveSettings(entry: { read(): Promise<Uint8Array> } | undefined): Promise<ProjectSettings | null> {
  if (!entry) return null;
  try {
    return parseProjectSettings(new TextDecoder().decode(await entry.read()));
  } catch {
    return null;
  }
}

/** Checks the archive; failures come back as the console line to log. */
export async function checkImportArchive(file: File): Promise<ImportCheck> {
  let archive;
  try {
    archive = await openArchive(file);
  } catch (error) {
    if (error instanceof InvalidArchiveError) return { ok: false, message: 'Failed to read .korvel file - not a valid zip' };
    return { ok: false, message: `Invalid .korvel file: ${error instanceof Error ? error.message : String(error)}` };
  }
  if (!isProjectArchive(archive)) return { ok: false, message: 'Invalid .korvel file: missing project.json or assets/ folder' };
  const settingsEntry = archive.entries.find((entry) => entry.path.join('/') === 'project.json');
  const name = importName(file.name, (await archiveSettings(settingsEntry))?.name);
  if (name === null) return { ok: false, message: `Invalid .korvel file: "${file.name}" names no usable project name` };
  return { ok: true, name };
}
