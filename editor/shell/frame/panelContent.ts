// What each bottom panel holds, in one place. A panel whose editor is not in yet shows
// its handle, header and close button with nothing below them.
import { defineAsyncComponent, type AsyncComponentLoader, type Component } from 'vue';
import type { BottomPanel } from './bottomPanels';

/** The import of each panel's component, or null while it is not in the editor. */
const PANEL_IMPORTS: Readonly<Record<BottomPanel, AsyncComponentLoader | null>> = {
  fileBrowser: () => import('../../project/fileManager/fileManager.vue'),
  // eslint-disable-next-line korvel/index-entry -- the build workers read the animation index, and a worker takes no component
  animation: () => import('../../animation/window/animationWindow.vue'),
};

export const PANEL_CONTENT: Readonly<Record<BottomPanel, Component | null>> = {
  fileBrowser: PANEL_IMPORTS.fileBrowser && defineAsyncComponent(PANEL_IMPORTS.fileBrowser),
  animation: PANEL_IMPORTS.animation && defineAsyncComponent(PANEL_IMPORTS.animation),
};
