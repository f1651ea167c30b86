// The preview's stylesheet of the project's text styles, under the preview's own class
// names and inside the preview's text area only. Style text comes from projects, packs and
// imports, so every selector is scoped and every declaration kept inside its rule.
import type { TextStyle } from '../../project/projectRecords';
import { fontFamilyQuery, safeDeclarations, safeKeyframes, scopedRule, setStyleText } from '../../shell/cssScoping';
import { webFontCssEndpoint } from '../../shell/webFontService';

export const PREVIEW_TEXT_SCOPE = '.story-preview-text';

interface StyleGroup { selector?: unknown; css?: unknown }
interface StyleAnimation { key?: unknown; animation?: unknown }

const strings = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : []);

export function fontLinkId(font: string): string {
  return `gfont-${font.toLowerCase().replace(/\s+/g, '-')}`;
}

export function fontLinkHref(endpoint: string, font: string): string {
  return `${endpoint}/css2?family=${fontFamilyQuery(font)}&display=swap`;
}

/** The stylesheet text of the project's styles for the preview. */
export function revealerStyleText(styles: readonly TextStyle[]): string {
  const rules: string[] = [];
  for (const style of styles) {
    if (typeof style.key !== 'string' || style.key === '') continue;
    const base = `.revealer-${style.key}`;
    const declarations = [...(style.font ? [`font-family: '${style.font.replace(/['\\]/g, '')}', serif`] : []), ...strings(style.css)];
    if (declarations.length > 0) rules.push(scopedRule(PREVIEW_TEXT_SCOPE, base, declarations.join('; ')));
    for (const group of (style.groups ?? []) as StyleGroup[]) {
      const css = strings(group?.css);
      if (typeof group?.selector !== 'string' || group.selector === '' || css.length === 0) continue;
      // Every part of the list is scoped, so a group such as ", body" reaches the preview's text only.
      if (safeDeclarations(css.join('; '))) rules.push(scopedRule(PREVIEW_TEXT_SCOPE, `${base}${group.selector.trim()}`, css.join('; ')));
    }
  }
  for (const style of styles) {
    for (const animation of (style.animations ?? []) as StyleAnimation[]) {
      if (typeof animation?.key === 'string' && typeof animation.animation === 'string') rules.push(safeKeyframes(animation.key, animation.animation));
    }
  }
  return rules.filter((rule) => rule !== '').join('\n');
}

/** Writes the preview's style element (one, replaced each time) and the font links it needs. */
export function applyRevealerStyles(styles: readonly TextStyle[], doc: Document = document): void {
  doc.querySelector('style[data-revealer-styles="true"]')?.remove();
  const endpoint = webFontCssEndpoint();
  for (const style of styles) {
    if (!style.font) continue;
    const id = fontLinkId(style.font);
    if (doc.getElementById(id)) continue;
    const link = doc.createElement('link');
    link.id = id;
    link.rel = 'stylesheet';
    link.href = fontLinkHref(endpoint, style.font);
    doc.head.append(link);
  }
  const element = doc.createElement('style');
  element.dataset.revealerStyles = 'true';
  setStyleText(element, revealerStyleText(styles));
  doc.head.append(element);
}
