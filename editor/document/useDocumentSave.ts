// Saving a document editor's document and the save status it shows:
// idle, saving, saved (for 2 s), idle; or error, kept until the next save.
import { getCurrentScope, onScopeDispose, ref } from 'vue';

export type SaveStatus = 'idle' | 'saving' | 'saved' | 'error';
export const SAVED_STATUS_MS = 2000;

export interface DocumentSaveOptions {
  /** The document's text as it is written now. */
  serialize(): string;
  write(text: string): Promise<void>;
  /** Clears the editor's dirty flag. */
  markClean(): void;
}

export function useDocumentSave(options: DocumentSaveOptions) {
  const status = ref<SaveStatus>('idle');
  const errorMessage = ref('');
  let savedTimer: ReturnType<typeof setTimeout> | null = null;
  let running: Promise<boolean> | null = null;

  function clearSavedTimer(): void {
    if (savedTimer !== null) clearTimeout(savedTimer);
    savedTimer = null;
  }

  async function writeOnce(): Promise<boolean> {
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
      return true;
    } catch (error) {
      status.value = 'error';
      errorMessage.value = error instanceof Error ? error.message : String(error);
      return false;
    }
  }

  /** Writes the document; a save asked for while one runs follows it. Resolves true when written. */
  function save(): Promise<boolean> {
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
