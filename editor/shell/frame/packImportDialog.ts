// The dialog that reports an asset pack import. Names and authors come from the pack, so
// they are only ever placed into the message as text.
import type { PackImportResult } from '../../project/archive';
import { chooseFiles } from '../fileChooser';
import { useDialog, type OpenDialogOptions } from '../useDialog';

type Translate = (key: string, values?: Record<string, string>) => string;

export function packImportDialog(result: PackImportResult, t: Translate): OpenDialogOptions {
  const ok = { label: 'OK', variant: 'primary' as const, action: () => undefined };
  if (!result.ok) {
    return { title: t('projectEditor.importFailedTitle'), message: result.error || t('projectEditor.unknownError'), variant: 'danger', actions: [ok] };
  }
  if (!result.credits) {
    return { title: t('projectEditor.importedTitle'), message: t('projectEditor.importedWithoutCredits', { folder: result.folderName }), variant: 'warning', actions: [ok] };
  }
  return {
    title: t('projectEditor.packImportedTitle'),
    message: t('projectEditor.packImported', {
      name: result.credits.name || result.folderName,
      author: result.credits.author || t('projectEditor.unknownAuthor'),
      folder: result.folderName,
    }),
    variant: 'info',
    actions: [ok],
  };
}

/** Asks for a ".kv-pack" or ".zip" file, imports it and reports the outcome; nothing when none is chosen. */
export async function chooseAndImportPack(importPack: (file: File) => Promise<PackImportResult>, t: Translate): Promise<void> {
  const [file] = await chooseFiles({ accept: '.kv-pack,.zip' });
  if (!file) return;
  await useDialog().showOpenDialog(packImportDialog(await importPack(file), t));
}
