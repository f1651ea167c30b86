// The facts and addresses the About tab shows. The addresses are settings of the product,
// kept here in one place so a release can change them without touching the view.

export const BUILD_DATE = '2026-10-09';

export interface AboutLink {
  /** Key of its label under preferences.about.links. */
  id: 'website' | 'wiki' | 'bluesky' | 'discord' | 'itch';
  url: string;
}

export const ABOUT_LINKS: readonly AboutLink[] = [
  { id: 'website', url: 'https://korvel.app/' },
  { id: 'wiki', url: 'https://korvel.app/wiki/' },
  { id: 'bluesky', url: 'https://bsky.app/profile/korvel.app' },
  { id: 'discord', url: 'https://discord.gg/korvel' },
  { id: 'itch', url: 'https://korvel.itch.io/' },
];

export interface CreditEntry {
  name: string;
  /** Key of the role under preferences.about.roles. */
  role: string;
  link?: string;
}

export const CREDITS: readonly CreditEntry[] = [
  { name: 'The Korvel team', role: 'development', link: 'https://korvel.app/' },
  { name: 'CodeMirror', role: 'codeEditor', link: 'https://codemirror.net/' },
  { name: 'wavesurfer.js', role: 'waveform', link: 'https://wavesurfer.xyz/' },
  { name: 'Vue', role: 'framework', link: 'https://vuejs.org/' },
];

/** The system fonts the focus mode offers: value, then the label it is shown with. */
export const FOCUS_SYSTEM_FONTS: readonly (readonly [string, string])[] = [
  ['Georgia', 'Georgia'],
  ['Palatino Linotype', 'Palatino'],
  ['Times New Roman', 'Times New Roman'],
  ['Cambria', 'Cambria'],
  ['Baskerville', 'Baskerville'],
  ['Garamond', 'Garamond'],
  ['Book Antiqua', 'Book Antiqua'],
  ['Courier New', 'Courier New'],
  ['Helvetica Neue', 'Helvetica'],
  ['Trebuchet MS', 'Trebuchet MS'],
  ['Verdana', 'Verdana'],
  ['Segoe UI', 'Segoe UI'],
];

/** A CSS font-family list: the chosen family, quoted, before a generic fallback. */
export function fontStack(family: string, fallback: string): string {
  const name = family.trim();
  if (!name) return fallback;
  return `"${name.replace(/["\\]/g, '\\$&')}", ${fallback}`;
}
