import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: '无法加载图像',
  failedVideo: '无法加载视频',
  zoomOut: '缩小 (-)',
  zoomIn: '放大 (+)',
  resetZoom: '重置缩放 (0)',
  toNearest: '切换为最近邻（像素精确）',
  toSmooth: '切换为线性（平滑）',
  fit: '适应窗口 (F)',
  actualSize: '实际大小 (1)',
  hint: '滚动以缩放 · 拖动以平移',
};

export default imageViewer;
