import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '壊れたリンク {n} 件 | 壊れたリンク {n} 件',
  chapter: 'チャプター',
  saveShortcut: '保存 (Ctrl+S)',
  playChapter: 'チャプターをプレイ',
  addNode: 'ノードを追加',
  resetView: '表示をリセット',
  zoomIn: 'ズームイン',
  zoomOut: 'ズームアウト',
  resetZoom: 'ズームをリセット',
  chapterNotFound: 'チャプターが見つかりません',
  notAChapter: 'このファイルにはチャプターがありません',
  saved: '保存しました',
  renameNode: 'ノード名',
  dialog: {
    unsavedChanges: 'チャプターに未保存の変更があります',
    discardChanges: '変更を破棄しますか?',
    discardAndSwitch: '変更を破棄してチャプターを切り替えますか?',
    groupName: 'グループ名',
    nodeNote: 'ノードのメモ',
  },
  menu: {
    edit: '編集',
    rename: '名前を変更',
    duplicate: '複製',
    duplicateNodes: 'ノードを複製',
    addNote: 'メモを追加',
    editNote: 'メモを編集',
    removeNote: 'メモを削除',
    fixBrokenLinks: '壊れたリンクを修正',
    testFromHere: 'ここからテスト',
    jumpHere: 'ここへジャンプ',
    setAsStart: '開始ノードに設定',
    delete: '削除',
    deleteNodes: 'ノードを削除',
    addNode: 'ノードを追加',
    editGroupName: '名前を編集',
    deleteGroup: 'グループを削除',
  },
};

export default storyEditor;
