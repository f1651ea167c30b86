import type { UiMessages } from '../uiMessages';

const storyEditor: UiMessages = {
  brokenLink: '{n} enlace roto | {n} enlaces rotos',
  chapter: 'Capítulo',
  saveShortcut: 'Guardar (Ctrl+S)',
  playChapter: 'Jugar el capítulo',
  addNode: 'Añadir nodo',
  resetView: 'Restablecer vista',
  zoomIn: 'Acercar',
  zoomOut: 'Alejar',
  resetZoom: 'Restablecer zoom',
  chapterNotFound: 'No se encuentra el capítulo',
  notAChapter: 'Este archivo no contiene ningún capítulo',
  saved: 'Guardado',
  renameNode: 'Nombre del nodo',
  dialog: {
    unsavedChanges: 'Hay cambios sin guardar en el capítulo',
    discardChanges: '¿Descartar los cambios?',
    discardAndSwitch: '¿Descartar los cambios y cambiar de capítulo?',
    groupName: 'Nombre del grupo',
    nodeNote: 'Nota del nodo',
  },
  menu: {
    edit: 'Editar',
    rename: 'Renombrar',
    duplicate: 'Duplicar',
    duplicateNodes: 'Duplicar nodos',
    addNote: 'Añadir nota',
    editNote: 'Editar nota',
    removeNote: 'Quitar nota',
    fixBrokenLinks: 'Reparar enlaces rotos',
    testFromHere: 'Probar desde aquí',
    jumpHere: 'Saltar aquí',
    setAsStart: 'Definir como nodo inicial',
    delete: 'Eliminar',
    deleteNodes: 'Eliminar nodos',
    addNode: 'Añadir nodo',
    editGroupName: 'Editar nombre',
    deleteGroup: 'Eliminar grupo',
  },
};

export default storyEditor;
