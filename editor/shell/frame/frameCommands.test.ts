import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it, vi } from 'vitest';
import { commandMenu } from '../commandTable';
import type { BottomPanelState } from './bottomPanels';
import {
  BRAND_MENU, PREVIEW_MENU, TITLE_BAR_TOOLS, WORKSPACE_MENU, menuItems, runPanelCommand,
  type FrameActions, type FrameCommand, type PanelCommandId,
} from './frameCommands';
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

describe('the bottom panels as frame commands', () => {
  const panels = (fileBrowser: boolean, animation: boolean): BottomPanelState =>
    ({ isFileManagerOpen: fileBrowser, fileManagerHeight: 240, isAnimationWindowOpen: animation, animationWindowHeight: 280 });

  it.each<[PanelCommandId, [boolean, boolean], [boolean, boolean]]>([
    ['open.fileBrowser', [false, true], [true, false]],
    ['open.fileBrowser', [true, false], [true, false]],
    ['open.animation', [true, false], [false, true]],
    ['toggle.fileBrowser', [false, true], [true, false]],
    ['toggle.animation', [false, true], [false, false]],
    ['close.animation', [false, true], [false, false]],
    ['close.fileBrowser', [false, true], [false, true]],
  ])('%s from %j leaves %j open', (id, [fileBrowser, animation], after) => {
    const state = panels(fileBrowser, animation);
    runPanelCommand(state, id);
    expect([state.isFileManagerOpen, state.isAnimationWindowOpen]).toEqual(after);
  });

  // The project store sets both flags itself when a project opens or closes.
  const OWNERS = ['editor/shell/frame/bottomPanels.ts', 'editor/shell/frame/frameCommands.ts', 'editor/project/store/projectStore.ts'];
  const ROOT = join(__dirname, '../../..');
  function* sources(folder: string): Generator<string> {
    for (const name of readdirSync(folder)) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) yield* sources(path);
      else if (/\.(vue|ts)$/.test(name) && !name.endsWith('.test.ts')) yield path;
    }
  }

  it('are opened and closed by no other road', () => {
    const road = /\b(?:isFileManagerOpen|isAnimationWindowOpen)\s*=(?!=)|\b(?:openPanel|closePanel|togglePanel)\(/;
    const others = [...sources(join(ROOT, 'editor'))]
      .map((path) => relative(ROOT, path).split('\\').join('/'))
      .filter((file) => !OWNERS.includes(file) && road.test(readFileSync(join(ROOT, file), 'utf8')));
    expect(others).toEqual([]);
  });
});

describe('the preview menu', () => {
  it('previews the open scene or from the start', () => {
    const preview = vi.fn();
    const items = commandMenu(PREVIEW_MENU, { t: (key) => key, preview });
    expect(items.map((item) => item.label)).toEqual(['projectEditor.previewCurrent', 'projectEditor.previewFromStart']);
    items.forEach((item) => item.action?.());
    expect(preview.mock.calls).toEqual([['current'], ['fromStart']]);
  });
});
