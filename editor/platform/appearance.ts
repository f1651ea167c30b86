// The host's own command for the editor page's theme: the desktop windows and the system's
// widgets (a select's open list, the file dialogs) follow it, and the next start opens in it.
import { hostInternals, invoke, isDesktopApp } from './bridge';

export type HostTheme = 'dark' | 'light';

/** Tells the desktop host the page's theme; in a browser there is nothing to tell. */
export function setHostTheme(theme: HostTheme): Promise<void> {
  if (!isDesktopApp()) return Promise.resolve();
  return invoke<void>('set_theme', { theme });
}

/** The theme the host's windows showed as the page opened (remembered from the last run);
 *  null in a browser, or from a host that does not say. */
export function hostTheme(): HostTheme | null {
  const dark = hostInternals()?.dark;
  if (typeof dark !== 'boolean') return null;
  return dark ? 'dark' : 'light';
}
