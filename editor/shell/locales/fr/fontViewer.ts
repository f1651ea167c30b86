import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'Impossible de charger la police',
  previewPlaceholder: 'Saisissez un texte d’exemple…',
  characterSet: 'Jeu de caractères',
  waterfall: 'Cascade',
  decrease: 'Réduire la taille (-)',
  increase: 'Augmenter la taille (+)',
  bold: 'Gras (B)',
  italic: 'Italique (I)',
  sampleLabel: 'Texte d’exemple',
};

export default fontViewer;
