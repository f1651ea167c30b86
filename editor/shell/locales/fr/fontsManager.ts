import type { UiMessages } from '../uiMessages';

const fontsManager: UiMessages = {
  tabInstalled: 'Installées',
  tabDownload: 'Télécharger des polices',
  previewLabel: 'Aperçu',
  noFonts: 'Aucune police installée',
  noFontsHint: 'Téléchargez-en depuis l’onglet Télécharger des polices, ou copiez des fichiers de police dans',
  searchPlaceholder: 'Rechercher des polices…',
  filterAll: 'Toutes',
  filterSansSerif: 'Sans empattement',
  filterSerif: 'Avec empattement',
  filterDisplay: 'Fantaisie',
  filterHandwriting: 'Manuscrite',
  filterMonospace: 'Chasse fixe',
  downloading: 'Téléchargement…',
  installedTag: '✓ Installée',
  download: 'Télécharger',
  noFontsMatch: 'Aucune police ne correspond à « {query} »',
  category: 'Catégorie',
};

export default fontsManager;
