import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: 'Bild konnte nicht geladen werden',
  failedVideo: 'Video konnte nicht geladen werden',
  zoomOut: 'Verkleinern (-)',
  zoomIn: 'Vergrößern (+)',
  resetZoom: 'Zoom zurücksetzen (0)',
  toNearest: 'Zu nächstem Nachbarn wechseln (pixelgenau)',
  toSmooth: 'Zu linear wechseln (geglättet)',
  fit: 'An Fenster anpassen (F)',
  actualSize: 'Originalgröße (1)',
  hint: 'Scrollen zum Zoomen · Ziehen zum Verschieben',
};

export default imageViewer;
