import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} 个失效链接 | {n} 个失效链接',
  chapter: '章节',
  saveShortcut: '保存 (Ctrl+S)',
  playChapter: '运行章节',
  addNode: '添加节点',
  resetView: '重置视图',
  zoomIn: '放大',
  zoomOut: '缩小',
  resetZoom: '重置缩放',
  chapterNotFound: '找不到章节',
  notAChapter: '此文件不包含章节',
  saved: '已保存',
  renameNode: '节点名称',
  dialog: {
    unsavedChanges: '章节有未保存的更改',
    discardChanges: '放弃更改？',
    discardAndSwitch: '放弃更改并切换章节？',
    groupName: '分组名称',
    nodeNote: '节点备注',
  },
  menu: {
    edit: '编辑',
    rename: '重命名',
    duplicate: '创建副本',
    duplicateNodes: '复制节点',
    addNote: '添加备注',
    editNote: '编辑备注',
    removeNote: '移除备注',
    fixBrokenLinks: '修复失效链接',
    testFromHere: '从此处测试',
    jumpHere: '跳转到此处',
    setAsStart: '设为起始节点',
    delete: '删除',
    deleteNodes: '删除节点',
    addNode: '添加节点',
    editGroupName: '编辑名称',
    deleteGroup: '删除分组',
  },
};

export default storyEditor;
