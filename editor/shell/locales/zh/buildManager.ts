import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: '输出',
  buildMode: '构建模式',
  prod: '生产',
  dev: '开发',
  devHint: '开发模式跳过代码压缩和资源处理',
  minifyOutput: '压缩输出',
  build: '构建',
  buildSettings: '构建设置',
  openSettings: '打开设置',
  buildTarget: '构建目标',
  buildProject: '构建项目',
  building: '构建中…',
  downloadZip: '下载 ZIP',
  done: '完成',
  buildLog: '构建日志',
  noLogEntries: '暂无日志条目。',
  copyLog: '复制日志',
  noProjectOpen: '未打开项目。',
  buildFailed: '构建失败。',
};

export default buildManager;
