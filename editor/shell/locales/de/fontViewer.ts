import type { UiMessages } from '../uiMessages';

const fontViewer: UiMessages = {
  failedToLoad: 'Schrift konnte nicht geladen werden',
  previewPlaceholder: 'Beispieltext eingeben…',
  characterSet: 'Zeichensatz',
  waterfall: 'Wasserfall',
  decrease: 'Größe verringern (-)',
  increase: 'Größe erhöhen (+)',
  bold: 'Fett (B)',
  italic: 'Kursiv (I)',
  sampleLabel: 'Beispieltext',
};

export default fontViewer;
