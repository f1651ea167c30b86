import { hostTheme, setHostTheme } from '../platform';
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

/** The theme chosen in Preferences, applied when the editor starts. Before any choice the
 *  desktop host's remembered theme is the default, so the page does not repaint its window
 *  in another theme and make the host remember that one instead. */
export function applyStoredTheme(): void {
  setTheme(settingsStorage.get<string>('theme', hostTheme() ?? 'dark'));
}
