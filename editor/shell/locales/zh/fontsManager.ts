import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: '已安装',
  tabDownload: '下载字体',
  previewLabel: '预览',
  noFonts: '未安装字体',
  noFontsHint: '可在“下载字体”标签页中下载，或将字体文件复制到',
  searchPlaceholder: '搜索字体…',
  filterAll: '全部',
  filterSansSerif: '无衬线',
  filterSerif: '衬线',
  filterDisplay: '展示',
  filterHandwriting: '手写',
  filterMonospace: '等宽',
  downloading: '下载中…',
  installedTag: '✓ 已安装',
  download: '下载',
  noFontsMatch: '没有与“{query}”匹配的字体',
  category: '类别',
};

export default fontsManager;
