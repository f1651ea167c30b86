import { describe, expect, it, vi } from 'vitest';
import { estimateStorageUsage } from './storageUsage';

describe('storage used', () => {
  it.each([
    [{ usage: 524288 }, '512.0 KB'],
    [{ usage: 3145728 }, '3.00 MB'],
    [{}, '0.0 KB'],
  ])('an estimate of %j reads %s', async (estimate, text) => {
    await expect(estimateStorageUsage({ estimate: async () => estimate })).resolves.toEqual({ kind: 'bytes', text });
  });

  it('is unknown when the estimate fails or is missing', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(estimateStorageUsage({ estimate: () => Promise.reject(new Error('denied')) })).resolves.toEqual({ kind: 'unknown' });
    await expect(estimateStorageUsage(undefined)).resolves.toEqual({ kind: 'unknown' });
    warn.mockRestore();
  });
});
