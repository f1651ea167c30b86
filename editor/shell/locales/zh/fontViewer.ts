import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: '无法加载字体',
  previewPlaceholder: '输入示例文本…',
  characterSet: '字符集',
  waterfall: '瀑布',
  decrease: '减小字号 (-)',
  increase: '增大字号 (+)',
  bold: '粗体 (B)',
  italic: '斜体 (I)',
  sampleLabel: '示例文本',
};

export default fontViewer;
