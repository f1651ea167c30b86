import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: 'Impossible de charger l’image',
  failedVideo: 'Impossible de charger la vidéo',
  zoomOut: 'Zoom arrière (-)',
  zoomIn: 'Zoom avant (+)',
  resetZoom: 'Réinitialiser le zoom (0)',
  toNearest: 'Passer au plus proche voisin (pixel parfait)',
  toSmooth: 'Passer au linéaire (lissé)',
  fit: 'Ajuster à la fenêtre (F)',
  actualSize: 'Taille réelle (1)',
  hint: 'Molette pour zoomer · Glisser pour déplacer',
};

export default imageViewer;
