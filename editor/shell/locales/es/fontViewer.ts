import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'No se pudo cargar la fuente',
  previewPlaceholder: 'Escribe un texto de ejemplo…',
  characterSet: 'Juego de caracteres',
  waterfall: 'Cascada',
  decrease: 'Reducir tamaño (-)',
  increase: 'Aumentar tamaño (+)',
  bold: 'Negrita (B)',
  italic: 'Cursiva (I)',
  sampleLabel: 'Texto de ejemplo',
};

export default fontViewer;
