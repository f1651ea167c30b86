// The one edit revision of an open document. Every change of the document moves `revision`;
// the revision the document last matched its file at (read, restored clean, or written) is
// `savedRevision`. Dirty is the two differing, so a change undone back to the saved state is
// clean again, and the undo history, the kept draft and the views all follow one number.
import { computed, nextTick, ref } from 'vue';

export function useEditRevision() {
  const revision = ref(0);
  /** The revision at which the document held what its file holds; null when that is none of them. */
  const savedRevision = ref<number | null>(0);
  /** When the document was last changed (milliseconds), told to the author when its file changed meanwhile. */
  const editedAt = ref<number | null>(null);
  const isDirty = computed(() => savedRevision.value !== revision.value);

  /** Counts one change of the document. */
  function changed(): void {
    revision.value += 1;
    editedAt.value = Date.now();
  }

  /** The document as it is now is what its file holds. */
  function markSaved(): void {
    savedRevision.value = revision.value;
  }

  /** The document as it is now differs from its file, whatever its revision. */
  function markUnsaved(): void {
    savedRevision.value = null;
  }

  /**
   * Marks the document saved once the changes made so far have been counted: a store that counts
   * its changes in a watcher sees them at the next flush, which has run when this resolves.
   */
  async function markSavedWhenCounted(): Promise<void> {
    await nextTick();
    markSaved();
  }

  return { revision, savedRevision, editedAt, isDirty, changed, markSaved, markUnsaved, markSavedWhenCounted };
}

export type EditRevision = ReturnType<typeof useEditRevision>;
