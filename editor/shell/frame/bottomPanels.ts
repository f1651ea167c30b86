// The two bottom panels of the frame, the file browser and the animation window: their
// height limits and the rule that opening one closes the other. Pure over the project
// store's four members, so every way of opening a panel shares it.

export type BottomPanel = 'fileBrowser' | 'animation';

/** The project store's members that hold the panels' state. */
export interface BottomPanelState {
  isFileManagerOpen: boolean;
  fileManagerHeight: number;
  isAnimationWindowOpen: boolean;
  animationWindowHeight: number;
}

export const PANEL_LIMITS: Readonly<Record<BottomPanel, { min: number; max: number }>> = {
  fileBrowser: { min: 120, max: 600 },
  animation: { min: 160, max: 600 },
};

export function clampPanelHeight(panel: BottomPanel, height: number): number {
  const { min, max } = PANEL_LIMITS[panel];
  return Math.min(max, Math.max(min, height));
}

export function isPanelOpen(state: BottomPanelState, panel: BottomPanel): boolean {
  return panel === 'fileBrowser' ? state.isFileManagerOpen : state.isAnimationWindowOpen;
}

/** Opens a panel and closes the other; the two are never open together. */
export function openPanel(state: BottomPanelState, panel: BottomPanel): void {
  state.isFileManagerOpen = panel === 'fileBrowser';
  state.isAnimationWindowOpen = panel === 'animation';
}

export function closePanel(state: BottomPanelState, panel: BottomPanel): void {
  if (panel === 'fileBrowser') state.isFileManagerOpen = false;
  else state.isAnimationWindowOpen = false;
}

/** What the main menu and the workspace menu do: close the panel when open, else open it. */
export function togglePanel(state: BottomPanelState, panel: BottomPanel): void {
  if (isPanelOpen(state, panel)) closePanel(state, panel);
  else openPanel(state, panel);
}

export function setPanelHeight(state: BottomPanelState, panel: BottomPanel, height: number): void {
  const clamped = clampPanelHeight(panel, height);
  if (panel === 'fileBrowser') state.fileManagerHeight = clamped;
  else state.animationWindowHeight = clamped;
}

export function panelHeight(state: BottomPanelState, panel: BottomPanel): number {
  return panel === 'fileBrowser' ? state.fileManagerHeight : state.animationWindowHeight;
}

/** The height the open panel takes from the workspace: the file browser's, else the animation window's, else 0. */
export function openPanelHeight(state: BottomPanelState): number {
  if (state.isFileManagerOpen) return state.fileManagerHeight;
  if (state.isAnimationWindowOpen) return state.animationWindowHeight;
  return 0;
}
