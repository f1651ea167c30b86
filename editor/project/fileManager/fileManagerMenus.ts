// The file manager's command table: its three menus (menu button, entry or tree row, empty
// space) are rows of it, so each entry reads and acts the same wherever it appears.
import { commandMenu, type Command } from '../../shell/commandTable';
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import type { FileEntry } from '../backends';
import type { DocumentKind } from './documentKinds';

export interface FileManagerActions {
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

/** What a menu's rows act on: the entries it was opened over, and whether it is a context menu. */
interface MenuContext extends FileManagerActions {
  entries: FileEntry[];
  inContextMenu: boolean;
}

type FileManagerCommand = Command<MenuContext>;

const single = (c: MenuContext): FileEntry | null => (c.entries.length === 1 ? c.entries[0] : null);
const singleOf = (kind: FileEntry['kind']) => (c: MenuContext): boolean => single(c)?.kind === kind;
const includesAssets = (entries: readonly FileEntry[]) => entries.some((entry) => entry.id === 'assets');
/** Runs `act` on the one entry of the menu. */
const onSingle = (act: (c: MenuContext, entry: FileEntry) => void) => (c: MenuContext) => {
  const entry = single(c);
  if (entry) act(c, entry);
};

/** The rows acting on a selection, as the entry context menu and the menu button's submenu show them. */
const SELECTION_ROWS: readonly FileManagerCommand[] = [
  { id: 'open', labelKey: 'fileManager.ctx.open', shown: (c) => single(c) !== null, run: onSingle((c, entry) => c.open(entry)) },
  { id: 'editAsText', labelKey: 'fileManager.ctx.editAsText', shown: singleOf('file'), run: onSingle((c, entry) => c.editAsText(entry)) },
  { id: 'duplicate', labelKey: 'fileManager.ctx.duplicate', shown: singleOf('file'), run: onSingle((c, entry) => c.duplicate(entry)) },
  { id: 'rename', labelKey: 'fileManager.ctx.rename', shown: (c) => single(c) !== null, run: onSingle((c, entry) => c.rename(entry)) },
  { id: 'download', labelKey: 'fileManager.ctx.download', run: (c) => c.download(c.entries) },
  {
    id: 'exportAsPack', labelKey: 'fileManager.ctx.exportAsPack',
    shown: (c) => c.inContextMenu && singleOf('directory')(c),
    run: onSingle((c, entry) => c.exportPack(entry)),
  },
  {
    id: 'openLocation', labelKey: 'fileManager.ctx.openLocation',
    shown: (c) => c.inContextMenu && single(c) !== null && c.canOpenLocation,
    run: onSingle((c, entry) => c.openLocation(entry)),
  },
  {
    id: 'delete',
    label: (c) => (c.inContextMenu && c.entries.length > 1 ? c.t('fileManager.ctx.deleteItems', { n: c.entries.length }) : c.t('fileManager.ctx.delete')),
    danger: true,
    dividerBefore: true,
    shown: (c) => !includesAssets(c.entries),
    run: (c) => c.deleteEntries(c.entries),
  },
];

const CREATE_ROWS = (c: MenuContext): FileManagerCommand[] => [
  { id: 'newFolder', labelKey: 'fileManager.ctx.folder', run: (b) => b.newFolder() },
  ...c.documentKinds.map((kind): FileManagerCommand => ({ id: `new.${kind.id}`, labelKey: kind.labelKey, run: (b) => b.newDocument(kind) })),
];

const UPLOAD: FileManagerCommand = { id: 'upload', labelKey: 'fileManager.ctx.uploadFiles', run: (c) => c.upload() };
const CREATE: FileManagerCommand = { id: 'create', labelKey: 'fileManager.ctx.create', children: CREATE_ROWS };

export const PANEL_MENU: readonly FileManagerCommand[] = [
  { id: 'projectRoot', labelKey: 'fileManager.ctx.projectRoot', shown: (c) => c.showRootButton, run: (c) => c.showRoot() },
  {
    id: 'selection',
    labelKey: (c) => (c.entries.length > 1 ? 'fileManager.ctx.selectedFiles' : 'fileManager.ctx.selectedFile'),
    enabled: (c) => c.entries.length > 0,
    children: (c) => (c.entries.length > 0 ? SELECTION_ROWS : []),
  },
  UPLOAD,
  CREATE,
  { id: 'showHiddenFiles', labelKey: 'fileManager.ctx.showHiddenFiles', dividerBefore: true, checked: (c) => c.showHiddenFiles, run: (c) => c.toggleHiddenFiles() },
];

export const EMPTY_SPACE_MENU: readonly FileManagerCommand[] = [
  UPLOAD,
  CREATE,
  {
    id: 'import', labelKey: 'fileManager.ctx.import', children: [
      { id: 'importTwine', labelKey: 'fileManager.ctx.twineProject', run: (c) => c.importTwine() },
      { id: 'importRenpy', labelKey: 'fileManager.ctx.renpyScript', run: (c) => c.importRenpy() },
    ],
  },
];

const menu = (rows: readonly FileManagerCommand[], actions: FileManagerActions, entries: FileEntry[], inContextMenu: boolean): ContextMenuItem[] =>
  commandMenu(rows, { ...actions, entries, inContextMenu });

/** The menu button's menu. */
export function panelMenu(actions: FileManagerActions, selection: FileEntry[]): ContextMenuItem[] {
  return menu(PANEL_MENU, actions, selection, false);
}

/** The context menu of an entry or a folder-tree row, over the entries it acts on. */
export function entryMenu(actions: FileManagerActions, entries: FileEntry[]): ContextMenuItem[] {
  return menu(SELECTION_ROWS, actions, entries, true);
}

/** The context menu of empty space in the file area. */
export function emptySpaceMenu(actions: FileManagerActions): ContextMenuItem[] {
  return menu(EMPTY_SPACE_MENU, actions, [], true);
}
