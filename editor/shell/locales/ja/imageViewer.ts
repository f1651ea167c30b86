import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: '画像を読み込めませんでした',
  failedVideo: '動画を読み込めませんでした',
  zoomOut: 'ズームアウト (-)',
  zoomIn: 'ズームイン (+)',
  resetZoom: 'ズームをリセット (0)',
  toNearest: 'ニアレストネイバーに切り替え (ピクセルパーフェクト)',
  toSmooth: 'リニアに切り替え (なめらか)',
  fit: 'ウィンドウに合わせる (F)',
  actualSize: '実寸 (1)',
  hint: 'スクロールでズーム · ドラッグで移動',
};

export default imageViewer;
