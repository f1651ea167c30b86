// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createPinia, setActivePinia } from 'pinia';
import { useProjectStore } from '../../project/store';
import type { StorageBackend } from '../../project/backends/storageBackend';
import { useSceneEditStore } from '../sceneEditStore';
import { currentScriptText, ensureSharedScriptDraft } from './sceneScriptText';

function withBackend(readFileRaw: (path: string[]) => Promise<string | null>) {
  useProjectStore().activeBackend = { readFileRaw } as unknown as StorageBackend;
}

describe('the shared script draft', () => {
  beforeEach(async () => {
    setActivePinia(createPinia());
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    // The scene as read names its shared script.
    useSceneEditStore().sceneRoot.props.scriptRef = 'assets/scripts/shared.kvss';
    await useSceneEditStore().markSavedWhenCounted();
  });

  it('reads the named file once and writes its edits', async () => {
    const read = vi.fn(async () => 'onStart(){},');
    withBackend(read);
    const store = useSceneEditStore();
    await ensureSharedScriptDraft();
    await ensureSharedScriptDraft();
    expect(read).toHaveBeenCalledTimes(1);
    expect(read).toHaveBeenCalledWith(['assets', 'scripts', 'shared.kvss']);
    expect(currentScriptText()).toBe('onStart(){},');
    expect(store.sharedScriptToSave()).toBe('onStart(){},');
    expect(store.editSharedScript('onExit(){},')).toBe(true);
    expect(store.isDirty).toBe(true);
    expect(store.sharedScriptToSave()).toBe('onExit(){},');
  });

  it('holds a file that exists but cannot be read as unreadable, never to be written', async () => {
    withBackend(async () => { throw new Error('permission denied'); });
    const store = useSceneEditStore();
    await ensureSharedScriptDraft();
    expect(store.sharedScriptStatus).toBe('unreadable');
    expect(store.sharedScriptError).toBe('permission denied');
    expect(store.editSharedScript('x(){},')).toBe(false);
    expect(store.sharedScriptToSave()).toBeNull();
    expect(store.isDirty).toBe(false);
  });

  it('opens a missing file empty and creates it only once the author types', async () => {
    withBackend(async () => null);
    const store = useSceneEditStore();
    await ensureSharedScriptDraft();
    expect(currentScriptText()).toBe('');
    expect(store.sharedScriptToSave()).toBeNull();
    store.editSharedScript('onStart(){},');
    expect(store.sharedScriptToSave()).toBe('onStart(){},');
  });
});
