import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Préférences',
  tabs: { editor: 'Éditeur', theme: 'Thème', language: 'Langue', about: 'À propos' },
  editor: { behaviour: 'Comportement de l’éditeur' },
  chapterEditor: { title: 'Éditeur de chapitres', showZoom: 'Afficher les commandes de zoom', showMinimap: 'Afficher la mini-carte' },
  fileManager: { title: 'Gestionnaire de fichiers', showRootButton: 'Afficher le bouton de la racine' },
  gamePreview: {
    title: 'Aperçu du jeu',
    windowMode: 'Mode de fenêtre',
    popup: 'Fenêtre séparée',
    embedded: 'Intégré',
    itchLockedHint: 'Dans la page itch.io, l’aperçu est toujours intégré.',
  },
  theme: {
    colourScheme: 'Jeu de couleurs',
    theme: 'Thème',
    dark: 'Sombre',
    light: 'Clair',
    focusMode: 'Mode concentration',
    focusBackground: 'Arrière-plan',
    focusTextColour: 'Couleur du texte',
    focusFont: 'Police',
    focusFontDefault: 'Par défaut',
    focusFontSystemFonts: 'Polices du système',
    focusFontInstalled: 'Installées',
    focusFontSize: 'Taille de police',
    focusLineHeight: 'Hauteur de ligne',
    preview: 'Aperçu',
    sample: 'Les lampes du port s’allumèrent une à une. Mara les comptait depuis la fenêtre, la lettre toujours fermée sur ses genoux, et se demandait si le navire attendrait la marée, ou bien elle.',
  },
  language: { localisation: 'Localisation', language: 'Langue' },
  about: {
    application: 'Application',
    tagline: 'Éditeur de romans visuels et d’histoires interactives',
    version: 'v{v}',
    buildDate: 'date de compilation : {date}',
    credits: 'Crédits',
    storageUsed: 'Stockage utilisé',
    calculating: 'Calcul en cours…',
    unknown: 'Inconnu',
    links: { website: 'Site web', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'Conception et développement',
      codeEditor: 'Éditeur de code',
      waveform: 'Formes d’onde audio',
      framework: 'Cadriciel d’interface',
    },
  },
};

export default preferences;
