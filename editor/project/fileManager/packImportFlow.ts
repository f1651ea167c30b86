// The pack import of the frame's main menu (Import, "Korvel Pack"): choose a file, land
// it through the project store and tell the author where it went.
import { i18n } from '../../shell/i18n';
import { useDialog } from '../../shell/useDialog';
import type { PackImportResult } from '../packImport';
import { chooseFiles } from './fileChooser';

export const PACK_FILE_ACCEPT = '.kv-pack,.zip';

/** The dialog that reports an import's result: title, message and kind. */
export function importReport(result: PackImportResult): { title: string; message: string; failed: boolean } {
  const { t } = i18n.global;
  if (!result.ok) return { title: t('fileManager.pack.importFailed'), message: result.error || t('fileManager.pack.unknownError'), failed: true };
  if (!result.credits) return { title: t('fileManager.pack.imported'), message: t('fileManager.pack.importedNoCredits', { folder: result.folderName }), failed: false };
  return {
    title: t('fileManager.pack.packImported'),
    message: t('fileManager.pack.packImportedMsg', {
      name: result.credits.name || result.folderName,
      author: result.credits.author || t('fileManager.pack.unknownAuthor'),
      folder: result.folderName,
    }),
    failed: false,
  };
}

/** Imports a pack file and shows the result. */
export async function importPackFile(importPack: (file: File) => Promise<PackImportResult>, file: File): Promise<PackImportResult> {
  let result: PackImportResult;
  try {
    result = await importPack(file);
  } catch (error) {
    console.error('packImportFlow: the import failed:', error);
    result = { ok: false, error: error instanceof Error ? error.message : '' };
  }
  const report = importReport(result);
  const dialog = useDialog();
  if (report.failed) await dialog.showErrorDialog(report.title, report.message);
  else await dialog.showOpenDialog({ title: report.title, message: report.message, variant: 'info', actions: [{ label: 'OK', variant: 'primary', action: () => {} }] });
  return result;
}

/** Asks for a ".kv-pack" or ".zip" file and imports it; nothing when the chooser is closed. */
export async function chooseAndImportPack(importPack: (file: File) => Promise<PackImportResult>): Promise<void> {
  const [file] = await chooseFiles({ accept: PACK_FILE_ACCEPT });
  if (file) await importPackFile(importPack, file);
}
