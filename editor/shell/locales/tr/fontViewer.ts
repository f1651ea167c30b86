import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'Yazı tipi yüklenemedi',
  previewPlaceholder: 'Örnek bir metin yazın…',
  characterSet: 'Karakter Kümesi',
  waterfall: 'Şelale',
  decrease: 'Boyutu küçült (-)',
  increase: 'Boyutu büyüt (+)',
  bold: 'Kalın (B)',
  italic: 'İtalik (I)',
  sampleLabel: 'Örnek metin',
};

export default fontViewer;
