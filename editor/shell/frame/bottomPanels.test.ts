import { describe, expect, it } from 'vitest';
import { clampPanelHeight, openPanelHeight, setPanelHeight, togglePanel, type BottomPanelState } from './bottomPanels';

function state(change: Partial<BottomPanelState> = {}): BottomPanelState {
  return { isFileManagerOpen: false, fileManagerHeight: 240, isAnimationWindowOpen: false, animationWindowHeight: 280, ...change };
}

describe('bottom panels', () => {
  it.each([
    ['fileBrowser', 5000, 600], ['fileBrowser', -40, 120], ['fileBrowser', 300, 300],
    ['animation', 10, 160], ['animation', 601, 600], ['animation', 160, 160],
  ] as const)('%s dragged to %d stays at %d', (panel, wanted, kept) => {
    expect(clampPanelHeight(panel, wanted)).toBe(kept);
    const panels = state();
    setPanelHeight(panels, panel, wanted);
    expect(panel === 'fileBrowser' ? panels.fileManagerHeight : panels.animationWindowHeight).toBe(kept);
  });

  it('opening one panel closes the other, and a second toggle closes it', () => {
    const panels = state({ isFileManagerOpen: true });
    togglePanel(panels, 'animation');
    expect([panels.isFileManagerOpen, panels.isAnimationWindowOpen]).toEqual([false, true]);
    togglePanel(panels, 'fileBrowser');
    expect([panels.isFileManagerOpen, panels.isAnimationWindowOpen]).toEqual([true, false]);
    togglePanel(panels, 'fileBrowser');
    expect([panels.isFileManagerOpen, panels.isAnimationWindowOpen]).toEqual([false, false]);
  });

  it.each([
    [{}, 0],
    [{ isFileManagerOpen: true, fileManagerHeight: 310 }, 310],
    [{ isAnimationWindowOpen: true, animationWindowHeight: 190 }, 190],
  ])('the open panel takes its height from the workspace (%o)', (change, height) => {
    expect(openPanelHeight(state(change))).toBe(height);
  });
});
