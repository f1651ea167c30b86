// What the application root does with the hub's two events: the project store opens the
// project, and a new project asked to get a repository gets one in its browser folder.
import { isDesktopApp } from '../../platform';
import { useProjectStore } from '../store';
import type { StorageBackend } from '../backends';
import { initProjectRepository } from './projectRepository';

async function initRepositoryIfAsked(initGit: boolean): Promise<void> {
  if (!initGit || isDesktopApp()) return;
  const store = useProjectStore();
  const handle = store.fileSystemHandle;
  if (!handle || !store.projectID) return;
  try {
    await initProjectRepository(handle, store.projectID);
  } catch (error) {
    console.error('projectHub: initialising the git repository failed:', error);
  }
}

/** The hub's "open" event. */
export async function openFromHub(nameOrPath: string, initGit: boolean): Promise<void> {
  if (await useProjectStore().openProject(nameOrPath)) await initRepositoryIfAsked(initGit);
}

/** The hub's "open-backend" event. */
export async function openBackendFromHub(backend: StorageBackend, initGit: boolean): Promise<void> {
  await useProjectStore().openProjectWithBackend(backend);
  await initRepositoryIfAsked(initGit);
}
