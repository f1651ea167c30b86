import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'フォントを読み込めませんでした',
  previewPlaceholder: 'サンプルテキストを入力…',
  characterSet: '文字セット',
  waterfall: 'ウォーターフォール',
  decrease: 'サイズを小さく (-)',
  increase: 'サイズを大きく (+)',
  bold: '太字 (B)',
  italic: '斜体 (I)',
  sampleLabel: 'サンプルテキスト',
};

export default fontViewer;
