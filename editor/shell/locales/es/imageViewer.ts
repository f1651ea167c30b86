import type { UiMessages } from '../uiMessages';

const imageViewer: UiMessages = {
  failedImage: 'No se pudo cargar la imagen',
  failedVideo: 'No se pudo cargar el vídeo',
  zoomOut: 'Alejar (-)',
  zoomIn: 'Acercar (+)',
  resetZoom: 'Restablecer zoom (0)',
  toNearest: 'Cambiar a vecino más próximo (píxel perfecto)',
  toSmooth: 'Cambiar a lineal (suavizado)',
  fit: 'Ajustar a la ventana (F)',
  actualSize: 'Tamaño real (1)',
  hint: 'Rueda para hacer zoom · Arrastra para desplazar',
};

export default imageViewer;
