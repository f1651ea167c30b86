// Addresses and queries of the web-font service. Both addresses are editor settings, so the
// editor can be pointed at another service (or a local stand-in) without a rebuild.
import { fontFamilyQuery } from '../../shell/cssScoping';
import { settingsStorage } from '../../shell/settingsStorage';

/** Shared with the story preview, which loads the project's fonts from the same service. */
export const WEB_FONT_CSS_SETTING = 'webFonts_cssEndpoint';
export const WEB_FONT_CSS_DEFAULT = 'https://fonts.googleapis.com';
export const WEB_FONT_FILES_SETTING = 'webFonts_fileHost';
export const WEB_FONT_FILES_DEFAULT = 'https://fonts.gstatic.com';
export const WEB_FONT_SERVICE_NAME = 'Google Fonts';
export const PREVIEW_FAMILY_LIMIT = 40;

export interface WebFontAddresses {
  cssEndpoint: string;
  fileHost: string;
}

export function webFontAddresses(): WebFontAddresses {
  return {
    cssEndpoint: settingsStorage.get(WEB_FONT_CSS_SETTING, WEB_FONT_CSS_DEFAULT),
    fileHost: settingsStorage.get(WEB_FONT_FILES_SETTING, WEB_FONT_FILES_DEFAULT),
  };
}

const css2 = (endpoint: string) => `${endpoint.replace(/\/+$/, '')}/css2`;

/** The stylesheet that draws the first 40 families at weight 400, or '' when there are none. */
export function previewStylesheetHref(endpoint: string, families: readonly string[]): string {
  const shown = families.slice(0, PREVIEW_FAMILY_LIMIT);
  if (shown.length === 0) return '';
  const params = shown.map((family) => `family=${fontFamilyQuery(family)}:wght@400`);
  return `${css2(endpoint)}?${params.join('&')}&display=swap`;
}

const WEIGHTS = [100, 200, 300, 400, 500, 600, 700, 800, 900];
const ALL_STYLES = [...WEIGHTS.map((weight) => `0,${weight}`), ...WEIGHTS.map((weight) => `1,${weight}`)].join(';');

/** The stylesheet of every style of one family. */
export function familyStylesheetHref(endpoint: string, family: string): string {
  return `${css2(endpoint)}?family=${fontFamilyQuery(family)}:ital,wght@${ALL_STYLES}&display=swap`;
}

/**
 * Where a font file is fetched from: the stylesheet names the service's own file host, which
 * is swapped for the file host setting; a relative address is taken against the file host.
 */
export function fontFileAddress(url: string, fileHost: string): string {
  const host = fileHost.replace(/\/+$/, '');
  const base = `${host}/`;
  try {
    const parsed = new URL(url, base);
    if (parsed.origin === new URL(WEB_FONT_FILES_DEFAULT).origin) return `${host}${parsed.pathname}${parsed.search}`;
    return parsed.href;
  } catch {
    return url;
  }
}
