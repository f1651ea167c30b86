import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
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
    expect(await done).toBe(true);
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
    expect(await saver.save()).toBe(false);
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
    expect(await first).toBe(true);
    expect(written).toEqual(['"one"']);
    await vi.advanceTimersByTimeAsync(100);
    await second;
    expect([written, doc.dirty]).toEqual([['"one"', '"two"'], false]);
  });
});
