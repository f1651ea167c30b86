// Object URLs of the listed pictures: made once per entry, released through the backend
// when the entry leaves the listing or the panel goes.
import { onBeforeUnmount, reactive, watch, type Ref } from 'vue';
import type { FileEntry, StorageBackend } from '../backends';
import { hasThumbnail } from './fileListing';

export function useThumbnails(entries: Ref<FileEntry[]>, backend: () => StorageBackend | null) {
  const urls = reactive(new Map<string, string>());
  const pending = new Set<string>();
  let owner: StorageBackend | null = null;
  // The ids of the listing shown now: a read that comes back asks it, not the whole listing.
  let listedIds = new Set<string>();

  function release(id: string): void {
    const url = urls.get(id);
    if (url) owner?.revokeFileUrl(url);
    urls.delete(id);
  }

  watch(entries, async (listed) => {
    const active = backend();
    if (active !== owner) {
      for (const id of [...urls.keys()]) release(id);
      owner = active;
    }
    listedIds = new Set(listed.map((entry) => entry.id));
    for (const id of [...urls.keys()]) if (!listedIds.has(id)) release(id);
    if (!active) return;
    for (const entry of listed) {
      if (!hasThumbnail(entry) || urls.has(entry.id) || pending.has(entry.id)) continue;
      pending.add(entry.id);
      void active.getFileUrl(entry.fullPath).then((url) => {
        pending.delete(entry.id);
        if (!url) return;
        // The listing may have moved on while the file was read.
        if (owner !== active || !listedIds.has(entry.id)) active.revokeFileUrl(url);
        else urls.set(entry.id, url);
      });
    }
  }, { immediate: true });

  onBeforeUnmount(() => {
    for (const id of [...urls.keys()]) release(id);
  });

  return urls;
}
