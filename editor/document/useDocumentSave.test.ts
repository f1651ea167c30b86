import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useDialog } from '../shell/useDialog';
import { useDocumentSave } from './useDocumentSave';

function setUp(write: (text: string) => Promise<void>) {
  const doc = { text: 'one', dirty: true };
  const written: string[] = [];
  const saver = useDocumentSave({
    serialize: () => JSON.stringify(doc.text),
    write: async (text) => { await write(text); written.push(text); },
    markClean: () => { doc.dirty = false; },
  });
  return { doc, written, saver };
}

const slowWrite = () => new Promise<void>((resolve) => { setTimeout(resolve, 100); });

beforeEach(() => { vi.useFakeTimers(); });
afterEach(() => { vi.useRealTimers(); });

describe('saving a document', () => {
  it('runs idle, saving, saved for 2 s, idle and clears the dirty flag', async () => {
    const { doc, written, saver } = setUp(async () => {});
    const done = saver.save();
    expect(saver.status.value).toBe('saving');
    expect(await done).toBe('written');
    expect([saver.status.value, doc.dirty, written]).toEqual(['saved', false, ['"one"']]);
    vi.advanceTimersByTime(1999);
    expect(saver.status.value).toBe('saved');
    vi.advanceTimersByTime(1);
    expect(saver.status.value).toBe('idle');
  });

  it('keeps the document dirty when it changed while the write ran', async () => {
    const { doc, saver } = setUp(slowWrite);
    const done = saver.save();
    doc.text = 'two';
    await vi.advanceTimersByTimeAsync(100);
    await done;
    expect(doc.dirty).toBe(true);
    const again = saver.save();
    await vi.advanceTimersByTimeAsync(100);
    await again;
    expect(doc.dirty).toBe(false);
  });

  it('shows a failure until the next save and keeps the document dirty', async () => {
    let fail = true;
    const { doc, saver } = setUp(async () => { if (fail) throw new Error('disk full'); });
    expect(await saver.save()).toBe('failed');
    vi.advanceTimersByTime(5000);
    expect([saver.status.value, saver.errorMessage.value, doc.dirty]).toEqual(['error', 'disk full', true]);
    fail = false;
    await saver.save();
    expect([saver.status.value, saver.errorMessage.value]).toEqual(['saved', '']);
  });

  it('writes a save asked for during another after it, with the newer text', async () => {
    const { doc, written, saver } = setUp(slowWrite);
    const first = saver.save();
    doc.text = 'two';
    const second = saver.save();
    await vi.advanceTimersByTimeAsync(100);
    expect(await first).toBe('written');
    expect(written).toEqual(['"one"']);
    await vi.advanceTimersByTimeAsync(100);
    await second;
    expect([written, doc.dirty]).toEqual([['"one"', '"two"'], false]);
  });
});

describe('saving a stand-in for a file that could not be read', () => {
  const dialog = useDialog();

  function standIn() {
    const doc = { loadError: 'not JSON' as string | null, dirty: true };
    const written: string[] = [];
    const saver = useDocumentSave({
      serialize: () => {
        if (doc.loadError !== null) throw new Error('saving would replace the unreadable file');
        return '{}';
      },
      write: async (text) => { written.push(text); },
      markClean: () => { doc.dirty = false; },
      unreadable: { error: () => doc.loadError, replace: () => { doc.loadError = null; } },
    });
    return { doc, written, saver };
  }

  async function asked(): Promise<void> {
    await vi.waitFor(() => { expect(dialog.state.visible).toBe(true); });
    expect([dialog.state.title, dialog.state.message]).toEqual([
      'Replace Unreadable File?', 'The file on disk could not be read (not JSON). Saving replaces it with what is shown here.',
    ]);
  }

  it('writes nothing when the author keeps the file, and asks again at the next save', async () => {
    const { doc, written, saver } = standIn();
    const declined = saver.save();
    await asked();
    dialog.closeDialog();
    expect(await declined).toBe('declined');
    expect([written, doc.dirty, doc.loadError, saver.status.value]).toEqual([[], true, 'not JSON', 'idle']);

    const again = saver.save();
    await asked();
    dialog.closeDialog();
    expect(await again).toBe('declined');
  });

  it('replaces the file once the author agrees, and asks no more', async () => {
    const { doc, written, saver } = standIn();
    const replaced = saver.save();
    await asked();
    const replace = dialog.state.actions[0];
    expect(replace?.label).toBe('Replace');
    if (replace) dialog.chooseDialogAction(replace);
    expect(await replaced).toBe('written');
    expect([written, doc.dirty, doc.loadError]).toEqual([['{}'], false, null]);

    doc.dirty = true;
    expect(await saver.save()).toBe('written');
    expect(dialog.state.visible).toBe(false);
  });
});
