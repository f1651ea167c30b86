// The file manager's three menus (menu button, entry or tree row, empty space), made
// from one set of commands so each entry reads and acts the same wherever it appears.
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import type { FileEntry } from '../backends/storageBackend';
import type { DocumentKind } from './documentKinds';

export interface MenuCommands {
  t(key: string, values?: Record<string, unknown>): string;
  documentKinds: readonly DocumentKind[];
  showRootButton: boolean;
  showHiddenFiles: boolean;
  canOpenLocation: boolean;
  showRoot(): void;
  open(entry: FileEntry): void;
  editAsText(entry: FileEntry): void;
  duplicate(entry: FileEntry): void;
  rename(entry: FileEntry): void;
  download(entries: FileEntry[]): void;
  deleteEntries(entries: FileEntry[]): void;
  exportPack(entry: FileEntry): void;
  openLocation(entry: FileEntry): void;
  upload(): void;
  newFolder(): void;
  newDocument(kind: DocumentKind): void;
  toggleHiddenFiles(): void;
  importTwine(): void;
  importRenpy(): void;
}

const includesAssets = (entries: readonly FileEntry[]) => entries.some((entry) => entry.id === 'assets');

function createList(commands: MenuCommands): ContextMenuItem[] {
  const { t } = commands;
  return [
    { label: t('fileManager.ctx.folder'), action: () => commands.newFolder() },
    ...commands.documentKinds.map((kind) => ({ label: t(kind.labelKey), action: () => commands.newDocument(kind) })),
  ];
}

/** The entries acting on a selection, as the entry context menu and the menu button's submenu show them. */
function selectionItems(commands: MenuCommands, entries: FileEntry[], inContextMenu: boolean): ContextMenuItem[] {
  const { t } = commands;
  const single = entries.length === 1 ? entries[0] : null;
  const singleFile = single?.kind === 'file' ? single : null;
  const singleFolder = single?.kind === 'directory' ? single : null;
  const items: ContextMenuItem[] = [];
  if (single) items.push({ label: t('fileManager.ctx.open'), action: () => commands.open(single) });
  if (singleFile) {
    items.push({ label: t('fileManager.ctx.editAsText'), action: () => commands.editAsText(singleFile) });
    items.push({ label: t('fileManager.ctx.duplicate'), action: () => commands.duplicate(singleFile) });
  }
  if (single) items.push({ label: t('fileManager.ctx.rename'), action: () => commands.rename(single) });
  items.push({ label: t('fileManager.ctx.download'), action: () => commands.download(entries) });
  if (inContextMenu && singleFolder) items.push({ label: t('fileManager.ctx.exportAsPack'), action: () => commands.exportPack(singleFolder) });
  if (inContextMenu && single && commands.canOpenLocation) items.push({ label: t('fileManager.ctx.openLocation'), action: () => commands.openLocation(single) });
  if (!includesAssets(entries)) {
    items.push({
      label: inContextMenu && entries.length > 1 ? t('fileManager.ctx.deleteItems', { n: entries.length }) : t('fileManager.ctx.delete'),
      danger: true,
      dividerBefore: true,
      action: () => commands.deleteEntries(entries),
    });
  }
  return items;
}

/** The menu button's menu. */
export function panelMenu(commands: MenuCommands, selection: FileEntry[]): ContextMenuItem[] {
  const { t } = commands;
  const items: ContextMenuItem[] = [];
  if (commands.showRootButton) items.push({ label: t('fileManager.ctx.projectRoot'), action: () => commands.showRoot() });
  const selectionEntries = selection.length > 0 ? selectionItems(commands, selection, false) : [];
  items.push({
    label: selection.length > 1 ? t('fileManager.ctx.selectedFiles') : t('fileManager.ctx.selectedFile'),
    disabled: selection.length === 0,
    children: selectionEntries,
  });
  items.push({ label: t('fileManager.ctx.uploadFiles'), action: () => commands.upload() });
  items.push({ label: t('fileManager.ctx.create'), children: createList(commands) });
  items.push({ label: t('fileManager.ctx.showHiddenFiles'), checked: commands.showHiddenFiles, dividerBefore: true, action: () => commands.toggleHiddenFiles() });
  return items;
}

/** The context menu of an entry or a folder-tree row, over the entries it acts on. */
export function entryMenu(commands: MenuCommands, entries: FileEntry[]): ContextMenuItem[] {
  return selectionItems(commands, entries, true);
}

/** The context menu of empty space in the file area. */
export function emptySpaceMenu(commands: MenuCommands): ContextMenuItem[] {
  const { t } = commands;
  return [
    { label: t('fileManager.ctx.uploadFiles'), action: () => commands.upload() },
    { label: t('fileManager.ctx.create'), children: createList(commands) },
    {
      label: t('fileManager.ctx.import'),
      children: [
        { label: t('fileManager.ctx.twineProject'), action: () => commands.importTwine() },
        { label: t('fileManager.ctx.renpyScript'), action: () => commands.importRenpy() },
      ],
    },
  ];
}
