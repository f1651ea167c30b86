// The two questions every document editor's window asks about unsaved edits: before it closes,
// and before it shows another file in their place. Each editor says what is dirty, what the
// question reads and what dropping its edits means; the asking is the same everywhere.
import { watch } from 'vue';
import { joinProjectPath } from '../project/projectPath';
import { i18n } from '../shell/i18n';
import { useDialog } from '../shell/useDialog';
import type { OpenWindowEntry } from '../shell/windows/editorWindowHandle';

export interface UnsavedQuestion {
  title: string;
  message: string;
  /** Shown as a dangerous choice. */
  danger?: boolean;
}

async function discardAgreed(question: UnsavedQuestion): Promise<boolean> {
  return useDialog().showConfirmDialog(question.title, question.message, i18n.global.t('common.discard'), question.danger ?? false);
}

export interface BeforeCloseOptions {
  isDirty(): boolean;
  question(): UnsavedQuestion;
  /** Drops the unsaved edits once the author agreed, so nothing brings them back. */
  discard?(): void | Promise<void>;
  /** Closes the window (through the project store), edits or none. */
  close(): void;
}

/** The window's `beforeClose`: asks about unsaved edits, then closes; true when it closed. */
export function documentBeforeClose(options: BeforeCloseOptions): () => Promise<boolean> {
  return async () => {
    if (options.isDirty()) {
      if (!(await discardAgreed(options.question()))) return false;
      await options.discard?.();
    }
    options.close();
    return true;
  };
}

export interface FileSwitchOptions {
  /** The window's entry, whose path the frame changes to show another file. */
  entry(): OpenWindowEntry;
  /** True when the file shown at `previous` holds unsaved edits. */
  isDirty(previous: readonly string[]): boolean;
  question(): UnsavedQuestion;
  /** Shows the file at `path`, once any unsaved edits of the one before were let go. */
  switched(path: string[], previous: string[]): void | Promise<void>;
}

/**
 * Asks before the window shows another file over unsaved edits; when the author keeps them,
 * the entry goes back to the file it showed, and that change is not a switch of its own.
 */
export function guardFileSwitch(options: FileSwitchOptions): () => void {
  let switchingBack = false;
  return watch(() => options.entry().path, async (path, previous) => {
    if (switchingBack) {
      switchingBack = false;
      return;
    }
    if (joinProjectPath(path) === joinProjectPath(previous)) return;
    if (options.isDirty(previous) && !(await discardAgreed(options.question()))) {
      switchingBack = true;
      options.entry().path = previous;
      return;
    }
    await options.switched(path, previous);
  });
}
