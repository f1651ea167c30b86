// @vitest-environment happy-dom
// The listed pictures' object URLs: one per picture, none kept for an entry no longer listed.
import { mount } from '@vue/test-utils';
import { defineComponent, nextTick, ref, type Ref } from 'vue';
import { describe, expect, it } from 'vitest';
import type { FileEntry, StorageBackend } from '../backends/storageBackend';
import { useThumbnails } from './useThumbnails';

const file = (name: string): FileEntry => ({ name, fullPath: ['assets', name], containingPath: ['assets'], id: `assets/${name}`, kind: 'file' });

/** A backend whose reads answer when the test says so. */
function slowBackend() {
  const waiting = new Map<string, () => void>();
  const revoked: string[] = [];
  const backend = {
    getFileUrl: (path: string[]) => new Promise<string | null>((resolve) => waiting.set(path.join('/'), () => resolve(`blob:${path.join('/')}`))),
    revokeFileUrl: (url: string) => revoked.push(url),
  } as unknown as StorageBackend;
  const answer = async (id: string) => {
    waiting.get(id)?.();
    waiting.delete(id);
    await new Promise((resolve) => setTimeout(resolve, 0));
  };
  return { backend, waiting, revoked, answer };
}

function mountThumbnails(entries: Ref<FileEntry[]>, backend: StorageBackend) {
  let urls!: Map<string, string>;
  const wrapper = mount(defineComponent({
    setup() {
      urls = useThumbnails(entries, () => backend);
      return () => null;
    },
  }));
  return { wrapper, urls: () => urls };
}

describe('thumbnails of a listing', () => {
  it('reads each picture once, keeps the URLs of listed ones and releases the others', async () => {
    const { backend, waiting, revoked, answer } = slowBackend();
    const entries = ref<FileEntry[]>([file('a.png'), file('notes.txt'), file('b.jpg'), file('c.png')]);
    const { wrapper, urls } = mountThumbnails(entries, backend);
    expect([...waiting.keys()]).toEqual(['assets/a.png', 'assets/b.jpg', 'assets/c.png']);
    await answer('assets/a.png');
    // The listing moves on while b.jpg and c.png are read: b.jpg leaves it, c.png stays.
    entries.value = [file('a.png'), file('c.png'), file('d.png')];
    await nextTick();
    expect([...waiting.keys()]).toEqual(['assets/b.jpg', 'assets/c.png', 'assets/d.png']);
    await answer('assets/b.jpg');
    await answer('assets/c.png');
    expect([...urls().entries()]).toEqual([['assets/a.png', 'blob:assets/a.png'], ['assets/c.png', 'blob:assets/c.png']]);
    expect(revoked).toEqual(['blob:assets/b.jpg']);
    entries.value = [file('c.png')];
    await nextTick();
    expect(revoked).toEqual(['blob:assets/b.jpg', 'blob:assets/a.png']);
    wrapper.unmount();
    expect(revoked).toEqual(['blob:assets/b.jpg', 'blob:assets/a.png', 'blob:assets/c.png']);
  });
});
