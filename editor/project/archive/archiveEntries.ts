// The archive's functions as the rest of the editor calls them. Each loads the archive code on
// its first call, so the hub, whose backends offer to unpack and pack archives, starts without it.
import { lazyEntry } from '../../lazyEntry';

export const openArchive = lazyEntry(async () => (await import('./projectArchive')).openArchive);
export const unpackProjectArchive = lazyEntry(async () => (await import('./projectArchive')).unpackProjectArchive);
export const prepareDownload = lazyEntry(async () => (await import('./projectDownload')).prepareDownload);
export const importPackInto = lazyEntry(async () => (await import('./packImport')).importPackInto);
