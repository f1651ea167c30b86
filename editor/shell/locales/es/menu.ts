import type { UiMessages } from '../uiMessages';

const menu: UiMessages = {
  fileBrowser: 'Explorador de archivos',
  animationWindow: 'Ventana de animación',
  stylesManager: 'Gestor de estilos',
  fontManager: 'Gestor de fuentes',
  variablesManager: 'Gestor de variables',
  import: 'Importar',
  korvelPack: 'Paquete Korvel',
  twineFile: 'Archivo Twine',
  renpyScript: 'Script de RenPy',
  export: 'Exportar',
  exportProject: 'Exportar proyecto',
  projectSettings: 'Ajustes del proyecto',
  preferences: 'Preferencias',
  build: 'Compilar',
  closeProject: 'Cerrar proyecto',
};

export default menu;
