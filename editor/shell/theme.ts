import { setHostTheme } from '../platform';
import { settingsStorage } from './settingsStorage';

export type ThemeName = 'dark' | 'light';

export const THEMES: readonly ThemeName[] = ['dark', 'light'];

/** The theme the page shows now: the root element's data-theme, or null before one is applied. */
export function getTheme(): string | null {
  return document.documentElement.getAttribute('data-theme');
}

/** Every colour rule reads the palette variables, so changing the attribute repaints at once.
 *  The desktop host paints its windows and draws its own widgets in the same theme. */
export function setTheme(theme: string): void {
  document.documentElement.setAttribute('data-theme', theme);
  settingsStorage.set('theme', theme);
  if (theme === 'dark' || theme === 'light') {
    setHostTheme(theme).catch((error: unknown) => console.warn('theme: the desktop host did not take the theme:', error));
  }
}

/** The theme chosen in Preferences, applied when the editor starts. */
export function applyStoredTheme(): void {
  setTheme(settingsStorage.get<string>('theme', 'dark'));
}
