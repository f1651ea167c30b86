// The public web-font service's CSS endpoint (path /css2), an editor setting so that tests
// and offline set-ups can point it elsewhere. The story preview's font links and the fonts
// manager's downloads both use it.
import { settingsStorage } from './settingsStorage';

export const WEB_FONT_CSS_SETTING = 'webFonts_cssEndpoint';
export const WEB_FONT_CSS_DEFAULT = 'https://fonts.googleapis.com';

export function webFontCssEndpoint(): string {
  return settingsStorage.get(WEB_FONT_CSS_SETTING, WEB_FONT_CSS_DEFAULT).replace(/\/+$/, '');
}
