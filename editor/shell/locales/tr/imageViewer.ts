import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: 'Görsel yüklenemedi',
  failedVideo: 'Video yüklenemedi',
  zoomOut: 'Uzaklaştır (-)',
  zoomIn: 'Yakınlaştır (+)',
  resetZoom: 'Yakınlaştırmayı sıfırla (0)',
  toNearest: 'En yakın komşuya geç (piksel kusursuz)',
  toSmooth: 'Doğrusala geç (yumuşak)',
  fit: 'Pencereye sığdır (F)',
  actualSize: 'Gerçek boyut (1)',
  hint: 'Yakınlaştırmak için kaydırın · Gezinmek için sürükleyin',
};

export default imageViewer;
