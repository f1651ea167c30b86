import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: '文件浏览器',
  animationWindow: '动画窗口',
  stylesManager: '样式管理器',
  fontManager: '字体管理器',
  variablesManager: '变量管理器',
  import: '导入',
  korvelPack: 'Korvel 资源包',
  twineFile: 'Twine 文件',
  renpyScript: 'RenPy 脚本',
  export: '导出',
  exportProject: '导出项目',
  projectSettings: '项目设置',
  preferences: '偏好设置',
  build: '构建',
  closeProject: '关闭项目',
};

export default menu;
