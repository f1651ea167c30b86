// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { useResizablePanel } from './useResizablePanel';

const inspector = {
  settingsKeyWidth: 'scene_editor.inspector_panel_width',
  settingsKeyCollapsed: 'scene_editor.inspector_collapsed',
  defaultWidth: 272,
  min: 200,
  max: 520,
  sign: -1 as const,
};

function drag(panel: ReturnType<typeof useResizablePanel>, fromX: number, moves: number[]) {
  panel.startResize(new MouseEvent('mousedown', { clientX: fromX, cancelable: true }));
  const widths = moves.map((x) => {
    window.dispatchEvent(new MouseEvent('mousemove', { clientX: x }));
    return panel.width.value;
  });
  return { widths, release: () => window.dispatchEvent(new MouseEvent('mouseup')) };
}

describe('useResizablePanel', () => {
  beforeEach(() => localStorage.clear());

  it('widens a right-hand panel as the pointer moves left, clamped, and stores the width on release only', () => {
    const panel = useResizablePanel(inspector);
    const { widths, release } = drag(panel, 500, [450, 100, 900]);
    expect(widths).toEqual([322, 520, 200]);
    expect(localStorage.getItem('app_settings_scene_editor.inspector_panel_width')).toBe('272');
    release();
    expect(localStorage.getItem('app_settings_scene_editor.inspector_panel_width')).toBe('200');
    window.dispatchEvent(new MouseEvent('mousemove', { clientX: 0 }));
    expect(panel.width.value).toBe(200);
  });

  it('shows a stored width outside its limits as stored', () => {
    localStorage.setItem('app_settings_scene_editor.inspector_panel_width', '900');
    expect(useResizablePanel(inspector).width.value).toBe(900);
  });

  it('stores the collapsed flag at once and calls onToggle after rendering', async () => {
    const onToggle = vi.fn();
    const panel = useResizablePanel({ ...inspector, onToggle });
    const toggled = panel.toggleCollapsed();
    expect(localStorage.getItem('app_settings_scene_editor.inspector_collapsed')).toBe('true');
    expect(onToggle).not.toHaveBeenCalled();
    await toggled;
    expect(onToggle).toHaveBeenCalledOnce();
  });
});
