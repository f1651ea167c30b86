import type { UiMessages } from '../uiMessages';

const buildManager: UiMessages = {
  output: 'Salida',
  buildMode: 'Modo de compilación',
  prod: 'Prod',
  dev: 'Dev',
  devHint: 'Dev omite la minificación y el procesado de recursos',
  minifyOutput: 'Minificar la salida',
  build: 'Compilar',
  buildSettings: 'Ajustes de compilación',
  openSettings: 'Abrir ajustes',
  buildTarget: 'Destino de compilación',
  buildProject: 'Compilar proyecto',
  building: 'Compilando…',
  downloadZip: 'Descargar ZIP',
  done: 'Hecho',
  buildLog: 'Registro de compilación',
  noLogEntries: 'Aún no hay entradas en el registro.',
  copyLog: 'Copiar registro',
  noProjectOpen: 'No hay ningún proyecto abierto.',
  buildFailed: 'La compilación ha fallado.',
};

export default buildManager;
