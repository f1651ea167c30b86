// What each bottom panel holds, in one place. A panel whose editor is not in yet shows
// its handle, header and close button with nothing below them.
import { defineAsyncComponent, type Component } from 'vue';
import type { BottomPanel } from './bottomPanels';

export const PANEL_CONTENT: Readonly<Record<BottomPanel, Component | null>> = {
  fileBrowser: defineAsyncComponent(() => import('../../project/fileManager/fileManager.vue')),
  animation: null,
};
