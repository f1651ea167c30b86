// The question asked when an editor's unsaved edits, kept across a reload, were begun on a
// file that has changed since: the saved file is the default, the kept edits the author's choice.
import { fileModifiedTime } from '../project/fileModifiedTime';
import type { ProjectPath } from '../project/projectPath';
import type { StorageBackend } from '../project/storageBackend';
import { i18n } from './i18n';
import { useDialog } from './useDialog';

/** Asks whether the kept edits or the saved file is opened; true for the kept edits. */
export async function chooseKeptEdits(backend: StorageBackend | null, path: ProjectPath, editedAt: number | null): Promise<boolean> {
  const { t } = i18n.global;
  const when = (time: number | null) => (time === null ? t('common.unknownTime') : new Date(time).toLocaleString());
  const fileTime = await fileModifiedTime(backend, path);
  let keepEdits = false;
  await useDialog().showOpenDialog({
    title: t('common.fileChangedTitle'),
    message: t('common.fileChanged', { name: path.join('/'), fileTime: when(fileTime), draftTime: when(editedAt) }),
    variant: 'warning',
    actions: [
      { label: t('common.openSavedFile'), variant: 'primary', action: () => {} },
      { label: t('common.keepUnsavedEdits'), action: () => { keepEdits = true; } },
    ],
  });
  return keepEdits;
}
