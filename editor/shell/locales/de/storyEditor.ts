import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} defekte Verknüpfung | {n} defekte Verknüpfungen',
  chapter: 'Kapitel',
  saveShortcut: 'Speichern (Strg+S)',
  playChapter: 'Kapitel abspielen',
  addNode: 'Knoten hinzufügen',
  resetView: 'Ansicht zurücksetzen',
  zoomIn: 'Vergrößern',
  zoomOut: 'Verkleinern',
  resetZoom: 'Zoom zurücksetzen',
  chapterNotFound: 'Kapitel nicht gefunden',
  notAChapter: 'Diese Datei enthält kein Kapitel',
  saved: 'Gespeichert',
  renameNode: 'Knotenname',
  dialog: {
    unsavedChanges: 'Das Kapitel hat ungespeicherte Änderungen',
    discardChanges: 'Änderungen verwerfen?',
    discardAndSwitch: 'Änderungen verwerfen und Kapitel wechseln?',
    groupName: 'Gruppenname',
    nodeNote: 'Knotennotiz',
  },
  menu: {
    edit: 'Bearbeiten',
    rename: 'Umbenennen',
    duplicate: 'Duplizieren',
    duplicateNodes: 'Knoten duplizieren',
    addNote: 'Notiz hinzufügen',
    editNote: 'Notiz bearbeiten',
    removeNote: 'Notiz entfernen',
    fixBrokenLinks: 'Defekte Verknüpfungen reparieren',
    testFromHere: 'Ab hier testen',
    jumpHere: 'Hierher springen',
    setAsStart: 'Als Startknoten festlegen',
    delete: 'Löschen',
    deleteNodes: 'Knoten löschen',
    addNode: 'Knoten hinzufügen',
    editGroupName: 'Namen bearbeiten',
    deleteGroup: 'Gruppe löschen',
  },
};

export default storyEditor;
