// What the workspace around the floating windows takes from their room. The frame that owns
// the bottom panels provides their height; a window drawn without such a frame (the project
// hub's Preferences) has the whole page.
import { inject, provide, type InjectionKey } from 'vue';

const BOTTOM_PANEL_HEIGHT: InjectionKey<() => number> = Symbol('bottomPanelHeight');

/** Called by the frame: `height` answers the open bottom panel's height in pixels, 0 when none is open. */
export function provideBottomPanelHeight(height: () => number): void {
  provide(BOTTOM_PANEL_HEIGHT, height);
}

export function injectBottomPanelHeight(): () => number {
  return inject(BOTTOM_PANEL_HEIGHT, () => 0);
}
