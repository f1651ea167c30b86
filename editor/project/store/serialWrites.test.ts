import { describe, expect, it } from 'vitest';
import { createSerialWrites } from './serialWrites';

/** A write that finishes only when the test lets it. */
function gate() {
  let open!: () => void;
  const opened = new Promise<void>((resolve) => { open = resolve; });
  return { open, opened };
}

describe('serial writes', () => {
  it('starts a write of a file only after the earlier one finished, even when that one is slow', async () => {
    const writes = createSerialWrites();
    const disk: string[] = [];
    const slow = gate();
    const first = writes.run('styles.json', async () => { await slow.opened; disk.push('first'); });
    const second = writes.run('styles.json', async () => { disk.push('second'); });
    await Promise.resolve();
    expect(disk).toEqual([]);
    slow.open();
    await Promise.all([first, second]);
    expect(disk).toEqual(['first', 'second']);
  });

  it('keeps files independent and goes on after a failed write', async () => {
    const writes = createSerialWrites();
    const order: string[] = [];
    const slow = gate();
    const styles = writes.run('styles.json', async () => { await slow.opened; order.push('styles'); });
    await writes.run('variables.json', async () => { order.push('variables'); });
    expect(order).toEqual(['variables']);
    slow.open();
    await styles;
    const failed = writes.run('styles.json', async () => { throw new Error('disk full'); });
    const after = writes.run('styles.json', async () => { order.push('after'); });
    await expect(failed).rejects.toThrow('disk full');
    await after;
    await writes.settled();
    expect(order).toEqual(['variables', 'styles', 'after']);
  });
});
