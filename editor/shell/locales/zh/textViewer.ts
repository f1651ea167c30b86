import type { UiMessages } from '../uiMessages';

const textViewer: UiMessages = {
  failedToLoad: '无法加载文件',
  enableEditing: '启用编辑 (E)',
  disableEditing: '停用编辑 (E)',
  saveTitle: '保存更改 (Ctrl+S)',
  toggleWordWrap: '切换自动换行 (W)',
  toggleLineNumbers: '切换行号 (L)',
  editorFont: '编辑器字体',
  defaultFont: '默认字体',
  readOnly: '只读',
  editing: '编辑中',
  unsavedChanges: '未保存的更改',
  discardChanges: '此文件有未保存的更改。要关闭并放弃这些更改吗？',
  saveFailed: '无法保存文件。',
  lines: '{n} 行 | {n} 行',
  unsavedMark: '未保存的更改',
  cannotEdit: '此文件不是 UTF-8 文本，因此以只读方式显示，无法在此保存。',
  cannotEditNul: '此文件包含 NUL 字节，因此以只读方式显示，无法在此保存。',
  position: '第 {line} 行，第 {column} 列',
  selected: '已选择 {n} 个',
};

export default textViewer;
