import { describe, expect, it, vi } from 'vitest';
import { BRAND_MENU, TITLE_BAR_TOOLS, WORKSPACE_MENU, menuItems, type FrameActions, type FrameCommand } from './frameCommands';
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

function commandsIn(commands: readonly FrameCommand[]): FrameCommand[] {
  return commands.flatMap((command) => [command, ...commandsIn(command.children ?? [])]);
}

describe('the frame menus', () => {
  it('draws every entry in order with its dividers', () => {
    const items = menuItems(BRAND_MENU, actions());
    expect(items.map((item) => [item.label, item.dividerBefore])).toEqual([
      ['menu.fileBrowser', false], ['menu.animationWindow', false],
      ['menu.stylesManager', true], ['menu.fontManager', false], ['menu.variablesManager', false],
      ['menu.import', true], ['menu.export', false],
      ['menu.projectSettings', true], ['menu.preferences', false], ['menu.build', false],
      ['menu.closeProject', true],
    ]);
    expect(items[5].children!.map((item) => [item.label, item.dividerBefore])).toEqual([
      ['menu.korvelPack', false], ['menu.twineFile', true], ['menu.renpyScript', false],
    ]);
    expect(items.at(-1)).toMatchObject({ danger: true });
  });

  it('opens a tool window from the workspace menu', () => {
    const a = actions();
    const items = menuItems(WORKSPACE_MENU, a);
    expect(shown(items)).toEqual([
      'projectEditor.ctx.hideFileBrowser', 'projectEditor.ctx.showAnimationWindow', 'menu.stylesManager', 'menu.fontManager', 'menu.variablesManager',
    ]);
    items[2].action!();
    expect(a.openWindow).toHaveBeenCalledWith('styleEditor');
  });

  it('names only tool windows that the window table has', () => {
    const windows = commandsIn([...BRAND_MENU, ...WORKSPACE_MENU, ...TITLE_BAR_TOOLS]).flatMap((command) => (command.window ? [command.window] : []));
    expect(windows.length).toBeGreaterThan(0);
    for (const window of windows) expect(Object.keys(TOOL_WINDOWS)).toContain(window);
  });

  it('opening the animation window from the menu closes the file browser', () => {
    const a = actions();
    menuItems(BRAND_MENU, a)[1].action!();
    expect(a.panels).toMatchObject({ isFileManagerOpen: false, isAnimationWindowOpen: true });
    expect(shown(menuItems(WORKSPACE_MENU, a)).slice(0, 2)).toEqual(['projectEditor.ctx.showFileBrowser', 'projectEditor.ctx.hideAnimationWindow']);
  });
});
