// An editor may show an empty stand-in for a document whose file could not be read when it
// was opened. Writing the stand-in loses whatever the file held, so every such editor asks the
// same question first and writes only once the author chose to replace the file.
import { i18n } from '../shell/i18n';
import { useDialog } from '../shell/useDialog';

/** What a document editor tells the save about a stand-in for a file it could not read. */
export interface UnreadableFile {
  /** Why the file could not be read, while the document shown stands in for it; else null. */
  error(): string | null;
  /** The author agreed: from now on the document is the file's, to be written over it. */
  replace(): void;
}

/** Asks whether the file that could not be read is replaced; true when the author agrees. */
export function replaceAgreed(error: string): Promise<boolean> {
  const { t } = i18n.global;
  return useDialog().showConfirmDialog(
    t('common.replaceUnreadableTitle'), t('common.replaceUnreadable', { error }), t('common.replace'), true,
  );
}
