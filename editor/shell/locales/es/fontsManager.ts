import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Instaladas',
  tabDownload: 'Descargar fuentes',
  previewLabel: 'Vista previa',
  noFonts: 'No hay fuentes instaladas',
  noFontsHint: 'Descárgalas desde la pestaña Descargar fuentes o copia archivos de fuente en',
  searchPlaceholder: 'Buscar fuentes…',
  filterAll: 'Todas',
  filterSansSerif: 'Sans serif',
  filterSerif: 'Serif',
  filterDisplay: 'Decorativa',
  filterHandwriting: 'Manuscrita',
  filterMonospace: 'Monoespaciada',
  downloading: 'Descargando…',
  installedTag: '✓ Instalada',
  download: 'Descargar',
  noFontsMatch: 'Ninguna fuente coincide con «{query}»',
  category: 'Categoría',
};

export default fontsManager;
