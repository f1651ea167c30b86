// The project hub's command table: the brand menu, a project's "more" menu, the key that
// opens a focused project card. The hub's dialogs close on the shell's Escape row.
import type { Command, CommandContext } from '../../shell/commandTable';
import type { HubProject } from './useProjectHub';

export interface HubBrandActions extends CommandContext {
  showPreferences(): void;
}

export const HUB_BRAND_MENU: readonly Command<HubBrandActions>[] = [
  { id: 'preferences', labelKey: 'projectHub.preferences', run: (a) => a.showPreferences() },
];

/** A listed project's menu. */
export interface HubProjectActions extends CommandContext {
  project: HubProject;
  desktop: boolean;
  open(): void;
  revealFolder(): void;
  refresh(): void;
  exportProject(): void;
  rename(): void;
  remove(): void;
}

export const HUB_PROJECT_MENU: readonly Command<HubProjectActions>[] = [
  { id: 'edit', labelKey: 'projectHub.menu.edit', run: (a) => a.open() },
  {
    id: 'openFolderLocation',
    labelKey: 'projectHub.menu.openFolderLocation',
    shown: (a) => a.desktop,
    enabled: (a) => a.project.missing !== true,
    run: (a) => a.revealFolder(),
  },
  { id: 'refresh', labelKey: 'projectHub.menu.refresh', shown: (a) => a.project.missing === true, run: (a) => a.refresh() },
  { id: 'export', labelKey: 'projectHub.menu.export', run: (a) => a.exportProject() },
  { id: 'rename', labelKey: 'projectHub.menu.rename', run: (a) => a.rename() },
  {
    id: 'delete',
    // A project of a granted device folder is only taken off the list; its files stay.
    labelKey: (a) => (a.project.source === 'device' ? 'projectHub.menu.remove' : 'projectHub.menu.delete'),
    danger: true,
    dividerBefore: true,
    run: (a) => a.remove(),
  },
];

export interface HubCardActions {
  open(): void;
}

export const HUB_CARD_KEYS: readonly Command<HubCardActions>[] = [
  { id: 'openProject', keys: [{ key: 'Enter', mod: 'either' }], keepsDefault: true, run: (a) => a.open() },
];
