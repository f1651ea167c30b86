// Whether an editor's unsaved edits, kept across a reload, come back. They do over the very file
// they were begun on; over a file that has changed since, the author is asked, with the saved
// file as the default and the kept edits as the author's choice.
import { draftRestoreChoice, type DraftBase } from './draftBase';
import { fileModifiedTime } from './fileModifiedTime';
import type { ProjectPath } from '../project/projectPath';
import type { DocumentReadOutcome } from './readDocumentText';
import type { StorageBackend } from '../project/backends';
import { i18n } from '../shell/i18n';
import { useDialog } from '../shell/useDialog';

/** Asks whether the kept edits or the saved file is opened; true for the kept edits. */
async function chooseKeptEdits(backend: StorageBackend | null, path: ProjectPath, editedAt: number | null): Promise<boolean> {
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

/** What an editor holds of a document's kept edits. */
export interface KeptDraft {
  base: DraftBase | null;
  dirty: boolean;
  editedAt: number | null;
}

/** True when the kept edits come back over `disk`, what the file reads now. */
export async function keepsDraft(backend: StorageBackend | null, path: ProjectPath, kept: KeptDraft, disk: DocumentReadOutcome): Promise<boolean> {
  const choice = draftRestoreChoice(kept.base, kept.dirty, disk);
  return choice === 'keep' || (choice === 'ask' && await chooseKeptEdits(backend, path, kept.editedAt));
}
