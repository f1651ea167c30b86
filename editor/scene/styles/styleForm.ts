// The styles window's pure rules: key checks, the record a draft saves as, the preview's
// inline properties, the text colour field, duplicate names and the live preview stylesheet.
import type { TextStyle } from '../../project/projectRecords';
import { safeDeclarations, safeKeyframes, scopedRule, splitTopLevel } from '../../shell/cssScoping';

export interface CssGroup { selector: string; css: string[] }
export interface KeyframesRule { key: string; animation: string }

export interface StyleDraft {
  key: string;
  description: string;
  font: string;
  css: string[];
  groups: CssGroup[];
  animations: KeyframesRule[];
}

export const KEY_PATTERN = /^[a-zA-Z][a-zA-Z0-9_-]*$/;
export const KEY_MISSING = 'Please fill in the style key';
export const KEY_MISSING_RENAME = 'Please enter a key';
export const KEY_BAD = 'Must start with a letter and contain only letters, numbers, _ and -';
export const KEY_TAKEN = 'A style with this key already exists';
export const PREVIEW_SCOPE = '.revealer-preview-target';

export function emptyDraft(): StyleDraft {
  return { key: '', description: '', font: '', css: [], groups: [], animations: [] };
}

const strings = (value: unknown): string[] => (Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : []);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

function groupsOf(style: TextStyle): CssGroup[] {
  return (Array.isArray(style.groups) ? style.groups : []).map((group) => {
    const record = (group ?? {}) as Record<string, unknown>;
    return { selector: text(record.selector), css: strings(record.css) };
  });
}

function animationsOf(style: TextStyle): KeyframesRule[] {
  return (Array.isArray(style.animations) ? style.animations : []).map((entry) => {
    const record = (entry ?? {}) as Record<string, unknown>;
    return { key: text(record.key), animation: text(record.animation) };
  });
}

export function draftOfStyle(style: TextStyle): StyleDraft {
  return {
    key: style.key,
    description: text(style.description),
    font: text(style.font),
    css: strings(style.css),
    groups: groupsOf(style),
    animations: animationsOf(style),
  };
}

/** The key error of a save, or '' when the key may be saved. */
export function saveKeyError(key: string, adding: boolean, styles: readonly TextStyle[]): string {
  const trimmed = key.trim();
  if (trimmed === '') return KEY_MISSING;
  if (!KEY_PATTERN.test(trimmed)) return KEY_BAD;
  if (adding && styles.some((style) => style.key === trimmed.toLowerCase())) return KEY_TAKEN;
  return '';
}

/** The rename prompt's check of an answer, already trimmed and lower-cased. */
export function renameKeyError(answer: string, currentKey: string, styles: readonly TextStyle[]): string {
  if (answer === '') return KEY_MISSING_RENAME;
  if (!KEY_PATTERN.test(answer)) return KEY_BAD;
  if (answer !== currentKey && styles.some((style) => style.key === answer)) return KEY_TAKEN;
  return '';
}

export const qualifyingGroups = (groups: readonly CssGroup[]): CssGroup[] =>
  groups.filter((group) => group.selector.trim() !== '' && group.css.length > 0).map((group) => ({ selector: group.selector.trim(), css: [...group.css] }));

export const qualifyingAnimations = (animations: readonly KeyframesRule[]): KeyframesRule[] =>
  animations.filter((entry) => entry.key !== '' && entry.animation !== '').map((entry) => ({ ...entry }));

export function styleRecordOf(draft: StyleDraft): TextStyle {
  const record: TextStyle = { key: draft.key.trim().toLowerCase(), css: [...draft.css] };
  if (draft.description !== '') record.description = draft.description;
  const font = draft.font.trim();
  if (font !== '') record.font = font;
  const groups = qualifyingGroups(draft.groups);
  if (groups.length > 0) record.groups = groups.map((group) => ({ selector: group.selector, css: group.css }));
  const animations = qualifyingAnimations(draft.animations);
  if (animations.length > 0) record.animations = animations.map((entry) => ({ key: entry.key, animation: entry.animation }));
  return record;
}

/** The count after " Advanced options ": qualifying groups, plus one when there are animations. */
export function advancedCount(draft: StyleDraft): number {
  return qualifyingGroups(draft.groups).length + (draft.animations.length > 0 ? 1 : 0);
}

const camelCase = (property: string) => property.replace(/-([a-z])/g, (_, letter: string) => letter.toUpperCase());

function applyStyle(target: Record<string, string>, style: Pick<TextStyle, 'font' | 'css'>): void {
  if (typeof style.font === 'string' && style.font !== '') target.fontFamily = `'${style.font}', serif`;
  for (const declaration of strings(style.css)) {
    const colon = declaration.indexOf(':');
    if (colon < 0) continue;
    target[camelCase(declaration.slice(0, colon).trim())] = declaration.slice(colon + 1).trim().replace(/;$/, '');
  }
}

/** A card's inline preview: the base style first, when there is one, then the style itself. */
export function previewProperties(style: TextStyle, base: TextStyle | undefined): Record<string, string> {
  const properties: Record<string, string> = {};
  if (base) applyStyle(properties, base);
  applyStyle(properties, style);
  return properties;
}

const COLOUR = /^\s*color:/;

/** The text colour field's value: the first colour declaration's value when it is a hex colour. */
export function colourOf(css: readonly string[]): string {
  const found = css.find((declaration) => COLOUR.test(declaration));
  if (!found) return '';
  const value = found.slice(found.indexOf(':') + 1).trim().replace(/;$/, '');
  return value.startsWith('#') ? value : '';
}

/** The declarations with the text colour set (in place of the first colour declaration, or appended) or cleared. */
export function withColour(css: readonly string[], colour: string): string[] {
  const index = css.findIndex((declaration) => COLOUR.test(declaration));
  if (colour === '') return index < 0 ? [...css] : css.filter((_, at) => at !== index);
  const declaration = `color: ${colour}`;
  if (index < 0) return [...css, declaration];
  return css.map((existing, at) => (at === index ? declaration : existing));
}

/** key_copy, then key_copy2, key_copy3… whichever is free first. */
export function duplicateKey(key: string, styles: readonly TextStyle[]): string {
  const taken = new Set(styles.map((style) => style.key));
  let candidate = `${key}_copy`;
  for (let n = 2; taken.has(candidate); n++) candidate = `${key}_copy${n}`;
  return candidate;
}

/** A copy of the style under another key, its lists copied. */
export function styleCopy(style: TextStyle, key: string): TextStyle {
  return { ...(JSON.parse(JSON.stringify(style)) as TextStyle), key };
}

// A font name goes inside quotes in a declaration: nothing in it may end the quotes or the rule.
const fontName = (font: string) => font.replace(/['"\\{};]/g, '');

/**
 * The live preview's stylesheet. Everything in it comes from the draft, so every selector is
 * kept under the preview's target and every declaration inside its own rule: a style being
 * edited cannot restyle the editor around it.
 */
export function previewStylesheet(draft: Pick<StyleDraft, 'font' | 'css' | 'groups' | 'animations'>): string {
  const rules: string[] = [];
  const font = fontName(draft.font.trim());
  if (font !== '' || draft.css.length > 0) {
    const body = [...(font !== '' ? [`font-family: '${font}', serif`] : []), ...draft.css].join('; ');
    rules.push(`${PREVIEW_SCOPE} { ${safeDeclarations(body)} }`);
  }
  for (const group of draft.groups) {
    if (group.selector.trim() === '' || group.css.length === 0) continue;
    // Each selector of the group's list is glued to the target (":hover" gives the target's hover).
    const glued = splitTopLevel(group.selector, ',').map((part) => part.trim()).filter((part) => part !== '').map((part) => `&${part}`).join(', ');
    const rule = scopedRule(PREVIEW_SCOPE, glued, group.css.join('; '));
    if (rule) rules.push(rule);
  }
  for (const entry of draft.animations) {
    if (entry.key === '' || entry.animation === '') continue;
    const rule = safeKeyframes(entry.key, entry.animation);
    if (rule) rules.push(rule);
  }
  return rules.join('\n');
}

export const PREVIEW_BACKGROUNDS = ['dark', 'light', 'checkered'] as const;
export type PreviewBackground = (typeof PREVIEW_BACKGROUNDS)[number];

export function zoomedBy(zoom: number, step: number): number {
  return Math.round(Math.min(2.5, Math.max(0.5, zoom + step)) * 100) / 100;
}

export function nextBackground(background: PreviewBackground): PreviewBackground {
  return PREVIEW_BACKGROUNDS[(PREVIEW_BACKGROUNDS.indexOf(background) + 1) % PREVIEW_BACKGROUNDS.length];
}

/** The draft with a ready-made animation added, and its declaration, unless each is there already. */
export function withAnimationPreset(draft: StyleDraft, preset: { key: string; body: string; css: string }): StyleDraft {
  const animations = draft.animations.some((entry) => entry.key === preset.key) ? draft.animations : [...draft.animations, { key: preset.key, animation: preset.body }];
  const css = draft.css.includes(preset.css) ? draft.css : [...draft.css, preset.css];
  return { ...draft, animations, css };
}
