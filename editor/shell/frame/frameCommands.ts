// The frame's command table: the brand menu, the workspace menu, the preview menu and the
// title bar's tool buttons read it, and every way of opening or closing a bottom panel runs
// one of its panel rows. Its rows are the editors' command rows (`../commandTable.ts`).
import { commandMenu, runCommand, type Command, type CommandContext } from '../commandTable';
import type { ContextMenuItem } from '../contextMenuItems';
import type { PreviewKind } from '../../build/preview';
import { closePanel, isPanelOpen, openPanel, togglePanel, type BottomPanel, type BottomPanelState } from './bottomPanels';

/** Opening, closing or switching one bottom panel; opening one closes the other. */
export type PanelCommandId = `${'open' | 'close' | 'toggle'}.${BottomPanel}`;

interface PanelContext {
  panels: BottomPanelState;
}

const PANEL_ROWS = (panel: BottomPanel): Command<PanelContext>[] => [
  { id: `open.${panel}`, run: (a) => openPanel(a.panels, panel) },
  { id: `close.${panel}`, run: (a) => closePanel(a.panels, panel) },
  { id: `toggle.${panel}`, run: (a) => togglePanel(a.panels, panel) },
];

export const PANEL_COMMANDS: readonly Command<PanelContext>[] = [...PANEL_ROWS('fileBrowser'), ...PANEL_ROWS('animation')];

/**
 * The one way to open or close a bottom panel, from the frame and from any editor (the Font
 * Manager's cards, the animator inspector), so the two panels are never open together.
 */
export function runPanelCommand(panels: BottomPanelState, id: PanelCommandId): void {
  runCommand(PANEL_COMMANDS, id, { panels });
}

/** What the commands act on. */
export interface FrameActions {
  t(key: string): string;
  panels: BottomPanelState;
  openWindow(id: string): void;
  importPack(): void;
  importTwine(): void;
  importRenpy(): void;
  exportProject(): void;
  closeProject(): void;
}

export interface FrameCommand extends Command<FrameActions> {
  labelKey: string | ((actions: FrameActions) => string);
  /** The tool window the entry opens, a key of the window table's tool windows. */
  window?: string;
  children?: readonly FrameCommand[];
}

const toolWindow = (id: string, labelKey: string, window: string, dividerBefore = false): FrameCommand =>
  ({ id, labelKey, window, dividerBefore, run: (actions) => actions.openWindow(window) });

const TOOL_MANAGERS: readonly FrameCommand[] = [
  toolWindow('stylesManager', 'menu.stylesManager', 'styleEditor', true),
  toolWindow('fontManager', 'menu.fontManager', 'fontManager'),
  toolWindow('variablesManager', 'menu.variablesManager', 'variablesManager'),
];

export const BRAND_MENU: readonly FrameCommand[] = [
  { id: 'fileBrowser', labelKey: 'menu.fileBrowser', run: (a) => runPanelCommand(a.panels, 'toggle.fileBrowser') },
  { id: 'animationWindow', labelKey: 'menu.animationWindow', run: (a) => runPanelCommand(a.panels, 'toggle.animation') },
  ...TOOL_MANAGERS,
  {
    id: 'import', labelKey: 'menu.import', dividerBefore: true, children: [
      { id: 'importPack', labelKey: 'menu.korvelPack', run: (a) => a.importPack() },
      { id: 'importTwine', labelKey: 'menu.twineFile', dividerBefore: true, run: (a) => a.importTwine() },
      { id: 'importRenpy', labelKey: 'menu.renpyScript', run: (a) => a.importRenpy() },
    ],
  },
  { id: 'export', labelKey: 'menu.export', children: [{ id: 'exportProject', labelKey: 'menu.exportProject', run: (a) => a.exportProject() }] },
  toolWindow('projectSettings', 'menu.projectSettings', 'projectSettings', true),
  toolWindow('preferences', 'menu.preferences', 'preferences'),
  toolWindow('build', 'menu.build', 'buildManager'),
  { id: 'closeProject', labelKey: 'menu.closeProject', dividerBefore: true, danger: true, run: (a) => a.closeProject() },
];

export const WORKSPACE_MENU: readonly FrameCommand[] = [
  {
    id: 'toggleFileBrowser',
    labelKey: (a) => (isPanelOpen(a.panels, 'fileBrowser') ? 'projectEditor.ctx.hideFileBrowser' : 'projectEditor.ctx.showFileBrowser'),
    run: (a) => runPanelCommand(a.panels, 'toggle.fileBrowser'),
  },
  {
    id: 'toggleAnimationWindow',
    labelKey: (a) => (isPanelOpen(a.panels, 'animation') ? 'projectEditor.ctx.hideAnimationWindow' : 'projectEditor.ctx.showAnimationWindow'),
    run: (a) => runPanelCommand(a.panels, 'toggle.animation'),
  },
  ...TOOL_MANAGERS,
];

export interface PreviewActions extends CommandContext {
  preview(kind: PreviewKind): void;
}

/** The title bar's preview menu. */
export const PREVIEW_MENU: readonly Command<PreviewActions>[] = [
  { id: 'previewCurrent', labelKey: 'projectEditor.previewCurrent', run: (a) => a.preview('current') },
  { id: 'previewFromStart', labelKey: 'projectEditor.previewFromStart', run: (a) => a.preview('fromStart') },
];

/** The tool windows of the three joined title-bar buttons. */
export const TITLE_BAR_TOOLS = TOOL_MANAGERS;

/** The menu entries of `commands`, bound to `actions`. */
export function menuItems(commands: readonly FrameCommand[], actions: FrameActions): ContextMenuItem[] {
  return commandMenu(commands, actions);
}
