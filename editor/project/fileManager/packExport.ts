// Export as Pack: the folder's credits record is asked for, written into the folder and
// the folder handed over as "<folder name>.kv-pack".
import type { ProjectPath } from '../projectPath';
import type { PackCredits } from '../projectRecords';
import { exportStartCredits } from './packCredits';

export interface PackExportDeps {
  readPackCredits(folder: ProjectPath): Promise<PackCredits | null>;
  readProjectSettings<T extends string | boolean>(key: string, fallback: T): Promise<T>;
  /** Shows the export dialog; null when cancelled. */
  askCredits(initial: Partial<PackCredits>): Promise<PackCredits | null>;
  writePackCredits(folder: ProjectPath, record: PackCredits): Promise<void>;
  downloadFiles(paths: ProjectPath[], name: string, extension: string): Promise<void>;
}

/** Runs the export of one folder; false when the author cancelled. */
export async function exportFolderAsPack(folder: ProjectPath, deps: PackExportDeps): Promise<boolean> {
  const folderName = folder[folder.length - 1] ?? 'pack';
  const initial = exportStartCredits(await deps.readPackCredits(folder), folderName, {
    author: await deps.readProjectSettings('project.author', ''),
    generativeAIUsed: await deps.readProjectSettings('project.generativeAIUsed', false),
  });
  const credits = await deps.askCredits(initial);
  if (!credits) return false;
  await deps.writePackCredits(folder, credits);
  await deps.downloadFiles([folder], folderName, 'kv-pack');
  return true;
}
