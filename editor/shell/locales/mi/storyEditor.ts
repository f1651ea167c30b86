import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} hono whati | {n} hono whati',
  chapter: 'Upoko',
  saveShortcut: 'Tiaki (Ctrl+S)',
  playChapter: 'Pūrei i te upoko',
  addNode: 'Tāpiri pona',
  resetView: 'Tautuhi anō i te tirohanga',
  zoomIn: 'Topa mai',
  zoomOut: 'Topa atu',
  resetZoom: 'Tautuhi anō i te topa',
  chapterNotFound: 'Kāore i kitea te upoko',
  notAChapter: 'Kāore he upoko i roto i tēnei kōnae',
  saved: 'Kua tiakina',
  renameNode: 'Ingoa pona',
  dialog: {
    unsavedChanges: 'He Panonitanga Upoko Kāore anō kia Tiakina',
    discardChanges: 'Me whakarere i ngā panonitanga?',
    discardAndSwitch: 'Me whakarere i ngā panonitanga, ka huri ai ki tētahi atu upoko?',
    groupName: 'Ingoa Rōpū',
    nodeNote: 'Tuhipoka Pona',
  },
  menu: {
    edit: 'Whakatika',
    rename: 'Whakaingoa anō',
    duplicate: 'Tāruarua',
    duplicateNodes: 'Tāruarua i ngā Pona',
    addNote: 'Tāpiri Tuhipoka',
    editNote: 'Whakatika Tuhipoka',
    removeNote: 'Tango Tuhipoka',
    fixBrokenLinks: 'Whakatika i ngā Hono Whati',
    testFromHere: 'Whakamātau mai i Konei',
    jumpHere: 'Peke ki Konei',
    setAsStart: 'Tautuhi hei Pona Tīmata',
    delete: 'Muku',
    deleteNodes: 'Muku i ngā Pona',
    addNode: 'Tāpiri Pona',
    editGroupName: 'Whakatika Ingoa',
    deleteGroup: 'Muku Rōpū',
  },
};

export default storyEditor;
