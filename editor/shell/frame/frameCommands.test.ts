import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BRAND_MENU, WORKSPACE_MENU, menuItems, type FrameActions } from './frameCommands';
import { TOOL_WINDOWS } from './windowTable';

function actions(change: Partial<FrameActions> = {}): FrameActions {
  return {
    t: (key) => key,
    panels: { isFileManagerOpen: true, fileManagerHeight: 240, isAnimationWindowOpen: false, animationWindowHeight: 280 },
    openWindow: vi.fn(), importPack: vi.fn(), importTwine: vi.fn(), importRenpy: vi.fn(), exportProject: vi.fn(), closeProject: vi.fn(),
    ...change,
  };
}

const shown = (items: ReturnType<typeof menuItems>) => items.map((item) => item.label);

// Every tool window starts out of the editor here, whichever editors are in today.
const installed = new Map(Object.entries(TOOL_WINDOWS).map(([id, row]) => [id, row.component]));
beforeEach(() => { for (const row of Object.values(TOOL_WINDOWS)) delete row.component; });
afterEach(() => { for (const [id, component] of installed) TOOL_WINDOWS[id].component = component; });

describe('the frame menus', () => {
  it('draws only entries whose target is in; a left-out entry passes its divider on', () => {
    const items = menuItems(BRAND_MENU, actions());
    expect(items.map((item) => [item.label, item.dividerBefore])).toEqual([
      ['menu.fileBrowser', false], ['menu.animationWindow', false], ['menu.import', true],
      ['menu.export', false], ['menu.closeProject', true],
    ]);
    expect(items[2].children!.map((item) => [item.label, item.dividerBefore])).toEqual([
      ['menu.korvelPack', false], ['menu.twineFile', true], ['menu.renpyScript', false],
    ]);
    expect(items.at(-1)).toMatchObject({ danger: true });
    TOOL_WINDOWS.styleEditor.component = {};
    expect(menuItems(BRAND_MENU, actions())[2]).toMatchObject({ label: 'menu.stylesManager', dividerBefore: true });
  });

  it('shows a tool window entry once its editor is in the window table, and opens that window', () => {
    TOOL_WINDOWS.styleEditor.component = {};
    const a = actions();
    const items = menuItems(WORKSPACE_MENU, a);
    expect(shown(items)).toEqual(['projectEditor.ctx.hideFileBrowser', 'projectEditor.ctx.showAnimationWindow', 'menu.stylesManager']);
    items[2].action!();
    expect(a.openWindow).toHaveBeenCalledWith('styleEditor');
  });

  it('opening the animation window from the menu closes the file browser', () => {
    const a = actions();
    menuItems(BRAND_MENU, a)[1].action!();
    expect(a.panels).toMatchObject({ isFileManagerOpen: false, isAnimationWindowOpen: true });
    expect(shown(menuItems(WORKSPACE_MENU, a)).slice(0, 2)).toEqual(['projectEditor.ctx.showFileBrowser', 'projectEditor.ctx.hideAnimationWindow']);
  });
});
