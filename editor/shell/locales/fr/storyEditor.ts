import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} lien cassé | {n} liens cassés',
  chapter: 'Chapitre',
  saveShortcut: 'Enregistrer (Ctrl+S)',
  playChapter: 'Jouer le chapitre',
  addNode: 'Ajouter un nœud',
  resetView: 'Réinitialiser la vue',
  zoomIn: 'Zoom avant',
  zoomOut: 'Zoom arrière',
  resetZoom: 'Réinitialiser le zoom',
  chapterNotFound: 'Chapitre introuvable',
  notAChapter: 'Ce fichier ne contient aucun chapitre',
  saved: 'Enregistré',
  renameNode: 'Nom du nœud',
  dialog: {
    unsavedChanges: 'Le chapitre a des modifications non enregistrées',
    discardChanges: 'Abandonner les modifications ?',
    discardAndSwitch: 'Abandonner les modifications et changer de chapitre ?',
    groupName: 'Nom du groupe',
    nodeNote: 'Note du nœud',
  },
  menu: {
    edit: 'Modifier',
    rename: 'Renommer',
    duplicate: 'Dupliquer',
    duplicateNodes: 'Dupliquer les nœuds',
    addNote: 'Ajouter une note',
    editNote: 'Modifier la note',
    removeNote: 'Retirer la note',
    fixBrokenLinks: 'Réparer les liens cassés',
    testFromHere: 'Tester à partir d’ici',
    jumpHere: 'Aller ici',
    setAsStart: 'Définir comme nœud de départ',
    delete: 'Supprimer',
    deleteNodes: 'Supprimer les nœuds',
    addNode: 'Ajouter un nœud',
    editGroupName: 'Modifier le nom',
    deleteGroup: 'Supprimer le groupe',
  },
};

export default storyEditor;
