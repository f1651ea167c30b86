export type PreferenceTab = 'editor' | 'theme' | 'language' | 'about';

export interface PreferenceTabRow {
  id: PreferenceTab;
  tooltipKey: string;
  /** An SVG path drawn in the tab button. */
  icon: string;
}

export const PREFERENCE_TABS: readonly PreferenceTabRow[] = [
  { id: 'editor', tooltipKey: 'preferences.editor.behaviour', icon: 'M4 6h16M4 12h10M4 18h16M17 9l3 3-3 3' },
  { id: 'theme', tooltipKey: 'preferences.theme.colourScheme', icon: 'M12 3a9 9 0 1 0 9 9 7 7 0 0 1-9-9Z' },
  { id: 'language', tooltipKey: 'preferences.language.localisation', icon: 'M3 12h18M12 3a14 14 0 0 1 0 18M12 3a14 14 0 0 0 0 18M12 3a9 9 0 1 1 0 18 9 9 0 0 1 0-18' },
  { id: 'about', tooltipKey: 'preferences.about.application', icon: 'M12 3a9 9 0 1 1 0 18 9 9 0 0 1 0-18M12 11v6M12 7.5v.01' },
];
