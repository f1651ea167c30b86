// Saving a document editor's document and the save status it shows:
// idle, saving, saved (for 2 s), idle; or error, kept until the next save.
import { getCurrentScope, onScopeDispose, ref } from 'vue';
import { replaceAgreed, type UnreadableFile } from './unreadableFile';

export type SaveStatus = 'idle' | 'saving' | 'saved' | 'error';
export const SAVED_STATUS_MS = 2000;

/** How a save ended: written, the file that could not be read kept by the author's choice, or a failed write. */
export type SaveOutcome = 'written' | 'declined' | 'failed';

export interface DocumentSaveOptions {
  /** The document's text as it is written now. */
  serialize(): string;
  write(text: string): Promise<void>;
  /** Clears the editor's dirty flag. */
  markClean(): void;
  /** For an editor that shows a stand-in for a file it could not read: written over it only when the author agrees. */
  unreadable?: UnreadableFile;
}

export function useDocumentSave(options: DocumentSaveOptions) {
  const status = ref<SaveStatus>('idle');
  const errorMessage = ref('');
  let savedTimer: ReturnType<typeof setTimeout> | null = null;
  let running: Promise<SaveOutcome> | null = null;

  function clearSavedTimer(): void {
    if (savedTimer !== null) clearTimeout(savedTimer);
    savedTimer = null;
  }

  async function write(): Promise<SaveOutcome> {
    clearSavedTimer();
    status.value = 'saving';
    errorMessage.value = '';
    try {
      const text = options.serialize();
      await options.write(text);
      // An edit made while the write ran is not in the file: the document stays dirty.
      if (options.serialize() === text) options.markClean();
      status.value = 'saved';
      savedTimer = setTimeout(() => {
        savedTimer = null;
        if (status.value === 'saved') status.value = 'idle';
      }, SAVED_STATUS_MS);
      return 'written';
    } catch (error) {
      status.value = 'error';
      errorMessage.value = error instanceof Error ? error.message : String(error);
      return 'failed';
    }
  }

  /** Writes the document, once the author agreed to replace a file that could not be read. */
  function writeOnce(): Promise<SaveOutcome> {
    const unreadable = options.unreadable;
    const error = unreadable?.error() ?? null;
    // A document read from its file is taken as it is at the request, without a wait.
    if (unreadable === undefined || error === null) return write();
    return replaceAgreed(error).then((agreed) => {
      if (!agreed) return 'declined';
      unreadable.replace();
      return write();
    });
  }

  /** Writes the document; a save asked for while one runs (or asks) follows it. */
  function save(): Promise<SaveOutcome> {
    const run = running ? running.then(writeOnce) : writeOnce();
    running = run;
    void run.then(() => { if (running === run) running = null; });
    return run;
  }

  /** Back to idle, as after loading another document. */
  function resetStatus(): void {
    clearSavedTimer();
    status.value = 'idle';
    errorMessage.value = '';
  }

  if (getCurrentScope()) onScopeDispose(clearSavedTimer);

  return { status, errorMessage, save, resetStatus };
}
