import type { UiMessages } from '../uiMessages';

const widgets: UiMessages = {
  panelBar: { collapse: 'Replier le panneau' },
  colorPicker: {
    notSet: 'Non défini',
    clear: 'Effacer',
    solid: 'Uni',
    gradient: 'Dégradé',
    alpha: 'A',
    alphaLabel: 'Opacité',
    colorLabel: 'Couleur',
    textLabel: 'Couleur en texte',
  },
  gradientEditor: { linear: 'Linéaire', radial: 'Radial', angle: 'Angle', removeStop: 'Retirer l’arrêt', position: 'Position' },
};

export default widgets;
