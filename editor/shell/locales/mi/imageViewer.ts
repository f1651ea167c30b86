import type { UiMessages } from '../uiMessages';

// Texts of the image and video viewer.
const imageViewer: UiMessages = {
  failedImage: 'I rahua te uta i te atahanga',
  failedVideo: 'I rahua te uta i te ataata',
  zoomOut: 'Topa atu (-)',
  zoomIn: 'Topa mai (+)',
  resetZoom: 'Tautuhi anō i te topa (0)',
  toNearest: 'Huri ki te pika tata rawa (pika-tōtika)',
  toSmooth: 'Huri ki te rārangi (māeneene)',
  fit: 'Whakauru ki te matapihi (F)',
  actualSize: 'Rahi tūturu (1)',
  hint: 'Panuku hei topa · Tō hei neke',
};

export default imageViewer;
