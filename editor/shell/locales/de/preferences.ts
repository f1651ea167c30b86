import type { UiMessages } from '../uiMessages';

const preferences: UiMessages = {
  windowTitle: 'Einstellungen',
  tabs: { editor: 'Editor', theme: 'Design', language: 'Sprache', about: 'Über' },
  editor: { behaviour: 'Verhalten des Editors' },
  chapterEditor: { title: 'Kapiteleditor', showZoom: 'Zoomsteuerung anzeigen', showMinimap: 'Minikarte anzeigen' },
  fileManager: { title: 'Dateiverwaltung', showRootButton: 'Stamm-Schaltfläche anzeigen' },
  gamePreview: {
    title: 'Spielvorschau',
    windowMode: 'Fenstermodus',
    popup: 'Eigenes Fenster',
    embedded: 'Eingebettet',
    itchLockedHint: 'Auf der itch.io-Seite läuft die Vorschau immer eingebettet.',
  },
  theme: {
    colourScheme: 'Farbschema',
    theme: 'Design',
    dark: 'Dunkel',
    light: 'Hell',
    focusMode: 'Fokusmodus',
    focusBackground: 'Hintergrund',
    focusTextColour: 'Textfarbe',
    focusFont: 'Schrift',
    focusFontDefault: 'Standard',
    focusFontSystemFonts: 'Systemschriften',
    focusFontInstalled: 'Installiert',
    focusFontSize: 'Schriftgröße',
    focusLineHeight: 'Zeilenhöhe',
    preview: 'Vorschau',
    sample: 'Die Laternen am Hafen gingen eine nach der anderen an. Mara zählte sie vom Fenster aus, den Brief noch ungeöffnet im Schoß, und fragte sich, ob das Schiff auf die Flut warten würde oder auf sie.',
  },
  language: { localisation: 'Lokalisierung', language: 'Sprache' },
  about: {
    application: 'Anwendung',
    tagline: 'Editor für Visual Novels und interaktive Geschichten',
    version: 'v{v}',
    buildDate: 'Build-Datum: {date}',
    credits: 'Mitwirkende',
    storageUsed: 'Belegter Speicher',
    calculating: 'Wird berechnet…',
    unknown: 'Unbekannt',
    links: { website: 'Website', wiki: 'Wiki', bluesky: 'Bluesky', discord: 'Discord', itch: 'itch.io' },
    roles: {
      development: 'Gestaltung und Entwicklung',
      codeEditor: 'Code-Editor',
      waveform: 'Audio-Wellenformen',
      framework: 'Oberflächen-Framework',
    },
  },
};

export default preferences;
