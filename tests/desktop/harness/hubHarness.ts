// The project hub in the harness page: mounted on its own element, its two events handed
// to the project store as the application root does, and what it emitted kept for the
// probe script to read.
import { createApp, h, type App } from 'vue';
import projectHub from '../../../editor/project/hub/projectHub.vue';
import { openBackendFromHub, openFromHub } from '../../../editor/project/hub/hubOpenHandlers';
import { DesktopFolderBackend } from '../../../editor/project/backends/desktopFolderBackend';
import { useProjectStore } from '../../../editor/project/store';
import type { StorageBackend } from '../../../editor/project/backends/storageBackend';
import { installShell } from '../../../editor/shell/installShell';

export interface HubRun {
  events: Array<{ event: string; target: string; initGit: boolean }>;
  /** The project store has opened the project the hub asked for. */
  projectLoaded(): boolean;
  unmount(): Promise<void>;
}

let current: { app: App; host: HTMLElement } | null = null;

/** Mounts a fresh hub; a hub mounted before is taken away first. */
export function mountHub(): HubRun {
  current?.app.unmount();
  current?.host.remove();
  const host = document.createElement('div');
  document.body.appendChild(host);
  const events: HubRun['events'] = [];
  const app = createApp({
    render: () => h(projectHub, {
      onOpen: (nameOrPath: string, initGit: boolean) => {
        events.push({ event: 'open', target: nameOrPath, initGit });
        void openFromHub(nameOrPath, initGit);
      },
      'onOpen-backend': (backend: StorageBackend, initGit: boolean) => {
        events.push({ event: 'open-backend', target: backend instanceof DesktopFolderBackend ? backend.basePath : '', initGit });
        void openBackendFromHub(backend, initGit);
      },
    }),
  });
  installShell(app);
  app.mount(host);
  current = { app, host };
  return {
    events,
    projectLoaded: () => useProjectStore().projectLoaded,
    async unmount() {
      await useProjectStore().unloadProject();
      app.unmount();
      host.remove();
      if (current?.app === app) current = null;
    },
  };
}
