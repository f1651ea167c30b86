import { kilobytesOrMegabytes } from '../sizeText';

/** What the About tab shows for the storage the editor's origin uses. */
export type StorageUsage = { kind: 'bytes'; text: string } | { kind: 'unknown' };

/** Asks the browser's storage estimate once; a missing usage counts as 0 bytes. */
export async function estimateStorageUsage(storage?: Pick<StorageManager, 'estimate'>): Promise<StorageUsage> {
  try {
    const manager = storage ?? globalThis.navigator?.storage;
    if (!manager) throw new Error('no storage manager');
    const estimate = await manager.estimate();
    return { kind: 'bytes', text: kilobytesOrMegabytes(estimate.usage ?? 0) };
  } catch (error) {
    console.warn('preferences: the storage estimate failed', error);
    return { kind: 'unknown' };
  }
}
