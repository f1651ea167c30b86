import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} broken link | {n} broken links',
  chapter: 'Chapter',
  saveShortcut: 'Save (Ctrl+S)',
  playChapter: 'Play chapter',
  addNode: 'Add node',
  resetView: 'Reset view',
  zoomIn: 'Zoom in',
  zoomOut: 'Zoom out',
  resetZoom: 'Reset zoom',
  chapterNotFound: 'Chapter not found',
  notAChapter: 'This file holds no chapter',
  saved: 'Saved',
  renameNode: 'Node name',
  dialog: {
    unsavedChanges: 'There are Unsaved Chapter Changes',
    discardChanges: 'Discard changes?',
    discardAndSwitch: 'Discard changes and switch chapters?',
    groupName: 'Group Name',
    nodeNote: 'Node Note',
  },
  menu: {
    edit: 'Edit',
    rename: 'Rename',
    duplicate: 'Duplicate',
    duplicateNodes: 'Duplicate Nodes',
    addNote: 'Add Note',
    editNote: 'Edit Note',
    removeNote: 'Remove Note',
    fixBrokenLinks: 'Fix Broken Links',
    testFromHere: 'Test From Here',
    jumpHere: 'Jump Here',
    setAsStart: 'Set as Start Node',
    delete: 'Delete',
    deleteNodes: 'Delete Nodes',
    addNode: 'Add Node',
    editGroupName: 'Edit Name',
    deleteGroup: 'Delete Group',
  },
};

export default storyEditor;
