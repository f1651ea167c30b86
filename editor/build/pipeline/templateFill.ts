// Filling the runtime templates' "@@NAME@@" placeholders. Plain-text values are escaped
// for the file they land in; every other token is a code or markup fragment that the
// build generates already in its final form.
import { minifyCss, minifyScript } from './minify';

export const TEMPLATE_TOKEN_NAMES = [
  'PROJECT_NAME', 'DISPLAY_WIDTH', 'DISPLAY_HEIGHT', 'BACKGROUND_COLOUR', 'ASSET_MANIFEST',
  'APP_VERSION', 'KORVEL_VERSION', 'REVEALER_SCRIPT_TAG', 'KV3D_PLAYER_SCRIPT_TAG', 'SPINE_PLAYER_SCRIPT_TAG',
  'IMPORT_MAP', 'FONTS', 'CUSTOM_STYLES', 'DEFAULT_VARIABLES', 'CHARACTER_REGISTRY',
  'SPLASH_SCENES_STACK', 'FIRST_SCENE', 'SPLASH_AUTO_ADVANCE', 'SCENE_LIST', 'SCENE_REGISTRY',
] as const;

export type TemplateTokenName = (typeof TEMPLATE_TOKEN_NAMES)[number];
export type TemplateTokens = Partial<Record<TemplateTokenName, string>>;

export const MODULE_TEMPLATES = new Set([
  'particleEngine.js', 'kv3dPlayer.js', 'three.module.js', 'three.core.js', 'GLTFLoader.js',
  'BufferGeometryUtils.js', 'SkeletonUtils.js', 'spinePlayerLoader.js', 'spineAtlas.js',
  'revealerMarkup.js', 'revealerExpression.js',
]);

export function escapeHtml(text: string): string {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}

/** The inside of a double-quoted script literal that reproduces the text, safe inside a script element too. */
export function escapeScriptString(text: string): string {
  return JSON.stringify(text).slice(1, -1).replace(/</g, '\\u003c').replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029');
}

/** A token value that must be a number where it lands: anything else becomes the default. */
function numeric(fallback: string): (text: string) => string {
  return (text) => (Number.isFinite(Number(text)) && text.trim() !== '' ? String(Number(text)) : fallback);
}

// Which plain-text tokens need escaping, per template they land in.
const LANDINGS: Record<string, Partial<Record<TemplateTokenName, (text: string) => string>>> = {
  'index.html': { PROJECT_NAME: escapeHtml },
  'runtime.js': { PROJECT_NAME: escapeScriptString },
  'main.js': { APP_VERSION: escapeScriptString, KORVEL_VERSION: escapeScriptString, DISPLAY_WIDTH: numeric('1024'), DISPLAY_HEIGHT: numeric('768') },
  'style.css': { DISPLAY_WIDTH: numeric('1024'), DISPLAY_HEIGHT: numeric('768') },
};

export interface FilledTemplate {
  text: string;
  /** Placeholders without a token, replaced by empty text. */
  unresolved: string[];
}

/** Fills one template's text; replacing through a function keeps "$" in values as written. */
export function fillTemplateText(name: string, template: string, tokens: TemplateTokens): FilledTemplate {
  const landings = LANDINGS[name] ?? {};
  const unresolved: string[] = [];
  const text = template.replace(/@@([A-Z0-9_]+)@@/g, (_match, token: string) => {
    const value = (tokens as Record<string, string | undefined>)[token];
    if (value === undefined) {
      unresolved.push(token);
      return '';
    }
    const escape = landings[token as TemplateTokenName];
    return escape ? escape(value) : value;
  });
  return { text, unresolved };
}

/** Fills a template of the table; a template that is not there fails the build. */
export function fillTableTemplate(
  table: ReadonlyMap<string, string>, name: string, tokens: TemplateTokens, warn: (message: string) => void = console.warn,
): string {
  const template = table.get(name);
  if (template === undefined) {
    const names = [...table.keys()];
    throw new Error(`Template "${name}" not found. Available templates: ${names.length ? names.join(', ') : '(none)'}`);
  }
  const filled = fillTemplateText(name, template, tokens);
  for (const token of filled.unresolved) warn(`[BuildManager] Unresolved token @@${token}@@ in "${name}"`);
  return filled.text;
}

export type ScriptMinifier = (text: string, asModule: boolean) => Promise<string>;

/** A filled template as a minified build stores it (index.html and the Spine module never change). */
export function minifyFilledTemplate(name: string, text: string, minifyJs: ScriptMinifier = minifyScript): string | Promise<string> {
  if (name.endsWith('.js')) return minifyJs(text, MODULE_TEMPLATES.has(name));
  if (name.endsWith('.css')) return minifyCss(text);
  return text;
}

/** Fills a template of the table and minifies it when asked. */
export async function fillTemplate(table: ReadonlyMap<string, string>, name: string, tokens: TemplateTokens, minify: boolean): Promise<string> {
  const text = fillTableTemplate(table, name, tokens);
  return minify ? minifyFilledTemplate(name, text) : text;
}
