// The build's template filling over the build's default token values, so runtime tests
// run the real templates the way a built game carries them.
import { existsSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { bootTokens as buildBootTokens, fillTemplateText as fillBuildTemplate, type FilledTemplate, type TemplateTokens } from '../../../editor/build/pipeline';

export const RUNTIME_DIR = resolve(fileURLToPath(new URL('../../../runtime', import.meta.url)));

export { TEMPLATE_TOKEN_NAMES as TEMPLATE_TOKENS, escapeHtml, escapeScriptString } from '../../../editor/build/pipeline';
export type { TemplateTokenName as TemplateToken } from '../../../editor/build/pipeline';
export type TokenValues = TemplateTokens;

/** What the build fills in when a project leaves a token unset; REVEALER_SCRIPT_TAG has the narrative module on. */
export const TOKEN_DEFAULTS: Required<TemplateTokens> = {
  PROJECT_NAME: 'My Project',
  DISPLAY_WIDTH: '1024',
  DISPLAY_HEIGHT: '768',
  BACKGROUND_COLOUR: '#000000',
  ASSET_MANIFEST: '[]',
  APP_VERSION: '0.0.0',
  KORVEL_VERSION: 'unknown',
  REVEALER_SCRIPT_TAG: '<script src="revealer.js"></script>',
  KV3D_PLAYER_SCRIPT_TAG: '',
  SPINE_PLAYER_SCRIPT_TAG: '',
  IMPORT_MAP: '',
  FONTS: '',
  CUSTOM_STYLES: '',
  DEFAULT_VARIABLES: '{}',
  CHARACTER_REGISTRY: '{}',
  SPLASH_SCENES_STACK: '[]',
  FIRST_SCENE: '""',
  SPLASH_AUTO_ADVANCE: '{}',
  SCENE_LIST: '',
  SCENE_REGISTRY: '',
};

/** Every runtime template, by its path in the game (also its path under runtime/). */
export const TEMPLATE_FILES = [
  'index.html', 'style.css', 'runtime.js', 'store.js', 'revealer.js', 'sceneBase.js',
  'managers/audioManager.js', 'managers/saveManager.js', 'managers/inputManager.js',
  'managers/dragDropManager.js', 'managers/sceneManager.js', 'managers/application.js',
  'managers/particleEngine.js', 'managers/spinePlayerLoader.js', 'managers/spineAtlas.js', 'main.js',
] as const;

export type { FilledTemplate } from '../../../editor/build/pipeline';

/** Fills one template text the way the build does, over the build's defaults. */
export function fillTemplateText(name: string, template: string, tokens: TokenValues = {}): FilledTemplate {
  return fillBuildTemplate(name, template, { ...TOKEN_DEFAULTS, ...tokens });
}

/**
 * Fills every runtime template that exists under runtime/ and returns the texts by
 * their path in the game. Templates that are not written yet are left out.
 */
export function fillTemplates(tokens: TokenValues = {}): Record<string, string> {
  const files: Record<string, string> = {};
  for (const name of TEMPLATE_FILES) {
    const source = resolve(RUNTIME_DIR, name);
    if (!existsSync(source)) continue;
    const leaf = name.split('/').pop() ?? name;
    files[name] = fillTemplateText(leaf, readFileSync(source, 'utf8'), tokens).text;
  }
  return files;
}

export interface BootOrder {
  /** The start scene's sceneKey. */
  start: string;
  /** Splash sceneKeys in boot order. */
  splash?: string[];
  /** Splash sceneKey to auto-advance seconds. */
  autoAdvance?: Record<string, number>;
}

/** The five boot tokens as the build derives them; the splash scenes and the start scene load up front. */
export function bootTokens(order: BootOrder): TokenValues {
  const splash = order.splash ?? [];
  return buildBootTokens({ start: order.start, splash, autoAdvance: order.autoAdvance ?? {}, eager: [...new Set([...splash, order.start])] });
}
