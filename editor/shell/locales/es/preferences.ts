import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Preferencias',
  tabs: { editor: 'Editor', theme: 'Tema', language: 'Idioma', about: 'Acerca de' },
  editor: { behaviour: 'Comportamiento del editor' },
  chapterEditor: { title: 'Editor de capítulos', showZoom: 'Mostrar controles de zoom', showMinimap: 'Mostrar minimapa' },
  fileManager: { title: 'Gestor de archivos', showRootButton: 'Mostrar botón de la raíz' },
  gamePreview: {
    title: 'Vista previa del juego',
    windowMode: 'Modo de ventana',
    popup: 'Ventana aparte',
    embedded: 'Integrada',
    itchLockedHint: 'Dentro de la página de itch.io la vista previa siempre se reproduce integrada.',
  },
  theme: {
    colourScheme: 'Esquema de colores',
    theme: 'Tema',
    dark: 'Oscuro',
    light: 'Claro',
    focusMode: 'Modo concentración',
    focusBackground: 'Fondo',
    focusTextColour: 'Color del texto',
    focusFont: 'Fuente',
    focusFontDefault: 'Predeterminada',
    focusFontSystemFonts: 'Fuentes del sistema',
    focusFontInstalled: 'Instaladas',
    focusFontSize: 'Tamaño de fuente',
    focusLineHeight: 'Interlineado',
    preview: 'Vista previa',
    sample: 'Las farolas del puerto se encendieron una a una. Mara las contaba desde la ventana, con la carta aún cerrada en el regazo, y se preguntaba si el barco esperaría a la marea o a ella.',
  },
  language: { localisation: 'Localización', language: 'Idioma' },
  about: {
    application: 'Aplicación',
    tagline: 'Editor de novelas visuales e historias interactivas',
    version: 'v{v}',
    buildDate: 'fecha de compilación: {date}',
    credits: 'Créditos',
    storageUsed: 'Almacenamiento usado',
    calculating: 'Calculando…',
    unknown: 'Desconocido',
    links: { website: 'Sitio web', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'Diseño y desarrollo',
      codeEditor: 'Editor de código',
      waveform: 'Formas de onda de audio',
      framework: 'Framework de interfaz',
    },
  },
};

export default preferences;
