import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: '偏好设置',
  tabs: { editor: '编辑器', theme: '主题', language: '语言', about: '关于' },
  editor: { behaviour: '编辑器行为' },
  chapterEditor: { title: '章节编辑器', showZoom: '显示缩放控件', showMinimap: '显示小地图' },
  fileManager: { title: '文件管理器', showRootButton: '显示根目录按钮' },
  gamePreview: {
    title: '游戏预览',
    windowMode: '窗口模式',
    popup: '弹出窗口',
    embedded: '内嵌',
    itchLockedHint: '在 itch.io 页面中，预览始终以内嵌方式运行。',
  },
  theme: {
    colourScheme: '配色方案',
    theme: '主题',
    dark: '深色',
    light: '浅色',
    focusMode: '专注模式',
    focusBackground: '背景',
    focusTextColour: '文字颜色',
    focusFont: '字体',
    focusFontDefault: '默认',
    focusFontSystemFonts: '系统字体',
    focusFontInstalled: '已安装',
    focusFontSize: '字号',
    focusLineHeight: '行高',
    preview: '预览',
    sample: '港口沿岸的灯一盏接一盏地亮了起来。玛拉在窗边数着它们，那封信仍未拆开，放在她膝上。她想知道，那艘船等的是潮水，还是她。',
  },
  language: { localisation: '本地化', language: '语言' },
  about: {
    application: '应用程序',
    tagline: '视觉小说与互动故事编辑器',
    version: 'v{v}',
    buildDate: '构建日期：{date}',
    credits: '致谢',
    storageUsed: '已用存储空间',
    calculating: '正在计算…',
    unknown: '未知',
    links: { website: '网站', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: '设计与开发',
      codeEditor: '代码编辑器',
      waveform: '音频波形',
      framework: '界面框架',
    },
  },
};

export default preferences;
