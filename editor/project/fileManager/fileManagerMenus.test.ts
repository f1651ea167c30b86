import { describe, expect, it, vi } from 'vitest';
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import type { FileEntry } from '../backends/storageBackend';
import { DOCUMENT_KINDS } from './documentKinds';
import { emptySpaceMenu, entryMenu, panelMenu, type FileManagerActions } from './fileManagerMenus';
import { folderEntry } from './useFileManager';

vi.mock('../../platform', () => ({ isDesktopApp: () => false, opener: {} }));

function commands(fields: Partial<FileManagerActions> = {}): FileManagerActions {
  const noop = () => {};
  return {
    t: (key, values) => (values ? `${key}:${JSON.stringify(values)}` : key.replace('fileManager.ctx.', '')),
    documentKinds: DOCUMENT_KINDS,
    showRootButton: false, showHiddenFiles: false, canOpenLocation: false,
    showRoot: noop, open: noop, editAsText: noop, duplicate: noop, rename: noop, download: noop, deleteEntries: noop,
    exportPack: noop, openLocation: noop, upload: noop, newFolder: noop, newDocument: noop, toggleHiddenFiles: noop, importTwine: noop, importRenpy: noop,
    ...fields,
  };
}

const file = (name: string): FileEntry => ({ name, fullPath: ['assets', name], containingPath: ['assets'], id: `assets/${name}`, kind: 'file' });
const labels = (items: ContextMenuItem[]) => items.map((item) => item.label);

describe('the file manager menus', () => {
  it('offers a single file every action but folder ones, and several files the shared ones', () => {
    expect(labels(entryMenu(commands(), [file('a.png')]))).toEqual(['open', 'editAsText', 'duplicate', 'rename', 'download', 'delete']);
    expect(labels(entryMenu(commands(), [file('a.png'), file('b.png')]))).toEqual(['download', 'fileManager.ctx.deleteItems:{"n":2}']);
  });

  it('offers a folder Export as Pack and, on the desktop, Open Location', () => {
    expect(labels(entryMenu(commands({ canOpenLocation: true }), [folderEntry(['assets', 'Forest'])]))).toEqual(['open', 'rename', 'download', 'exportAsPack', 'openLocation', 'delete']);
  });

  it('never offers to delete the "assets" folder itself', () => {
    expect(labels(entryMenu(commands(), [folderEntry(['assets'])]))).not.toContain('delete');
    const selected = panelMenu(commands(), [folderEntry(['assets']), file('a.png')]).find((item) => item.label === 'selectedFiles');
    expect(labels(selected?.children ?? [])).toEqual(['download']);
    const files = panelMenu(commands(), [file('a.png'), file('b.png')]).find((item) => item.label === 'selectedFiles');
    expect(labels(files?.children ?? [])).toEqual(['download', 'delete']);
  });

  it('disables the selection entry of the menu button with nothing selected, and follows the preferences', () => {
    const items = panelMenu(commands({ showRootButton: true, showHiddenFiles: true }), []);
    expect(labels(items)).toEqual(['projectRoot', 'selectedFile', 'uploadFiles', 'create', 'showHiddenFiles']);
    expect(items[1].disabled).toBe(true);
    expect(items[4].checked).toBe(true);
  });

  it('lists the document kinds it is given after Folder, and creates the one chosen', () => {
    const newDocument = vi.fn();
    const create = emptySpaceMenu(commands({ documentKinds: DOCUMENT_KINDS.filter((kind) => kind.id !== 'scene3d'), newDocument }))[1];
    expect(labels(create.children ?? [])).toEqual(['folder', 'sceneFile', 'chapterFile', 'characterFile', 'sceneScript']);
    create.children?.[2].action?.();
    expect(newDocument).toHaveBeenCalledWith(expect.objectContaining({ extension: 'kvcp', create: 'createChapterFile' }));
  });
});
