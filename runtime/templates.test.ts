import { describe, expect, it } from 'vitest';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import vm from 'node:vm';
import { ESLint } from 'eslint';
import {
  RUNTIME_DIR, TEMPLATE_TOKENS, bootTokens, fillTemplateText, fillTemplates,
} from '../tests/support/runtime';

const template = (name: string) => readFileSync(resolve(RUNTIME_DIR, name), 'utf8');
const placeholders = (text: string) => [...new Set([...text.matchAll(/@@([A-Z0-9_]+)@@/g)].map((m) => m[1]))].sort();

describe('runtime templates', () => {
  it.each([
    ['index.html', ['IMPORT_MAP', 'KV3D_PLAYER_SCRIPT_TAG', 'PROJECT_NAME', 'REVEALER_SCRIPT_TAG', 'SCENE_LIST', 'SPINE_PLAYER_SCRIPT_TAG']],
    ['style.css', ['BACKGROUND_COLOUR', 'CUSTOM_STYLES', 'DISPLAY_HEIGHT', 'DISPLAY_WIDTH', 'FONTS']],
    ['store.js', ['ASSET_MANIFEST', 'CHARACTER_REGISTRY', 'DEFAULT_VARIABLES']],
    ['main.js', ['APP_VERSION', 'DISPLAY_HEIGHT', 'DISPLAY_WIDTH', 'KORVEL_VERSION', 'SCENE_REGISTRY']],
    ['managers/sceneManager.js', ['FIRST_SCENE', 'SPLASH_AUTO_ADVANCE', 'SPLASH_SCENES_STACK']],
    ['runtime.js', ['ASSET_MANIFEST', 'PROJECT_DATA', 'PROJECT_NAME', 'PROJECT_SETTINGS']],
    ['managers/saveManager.js', []],
    ['managers/application.js', []],
  ])('%s carries exactly its tokens', (name, tokens) => {
    expect(placeholders(template(name))).toEqual(tokens);
  });

  it('fills only known tokens', () => {
    const used = ['index.html', 'style.css', 'store.js', 'main.js', 'managers/sceneManager.js']
      .flatMap((name) => placeholders(template(name)));
    expect(used.filter((token) => !(TEMPLATE_TOKENS as readonly string[]).includes(token))).toEqual([]);
  });

  it('loads the page scripts in boot order', () => {
    const page = fillTemplates({
      ...bootTokens({ start: 'menu', splash: ['logo'] }),
      IMPORT_MAP: '<script type="importmap">\n{"imports":{"three":"./vendor/three/three.module.js"}}\n</script>',
      KV3D_PLAYER_SCRIPT_TAG: '<script type="module" src="managers/kv3dPlayer.js"></script>',
      SPINE_PLAYER_SCRIPT_TAG: '<script type="module" src="managers/spinePlayerLoader.js"></script>',
    })['index.html'];
    const scripts = [...page.matchAll(/<script([^>]*)>/g)].map((m) => m[1].match(/src="([^"]+)"/)?.[1] ?? m[1].trim());
    expect(scripts).toEqual([
      'managers/application.js', 'store.js', 'managers/sceneManager.js', 'managers/audioManager.js',
      'managers/saveManager.js', 'managers/inputManager.js', 'managers/dragDropManager.js',
      'type="importmap"', 'managers/particleEngine.js', 'managers/kv3dPlayer.js', 'managers/spinePlayerLoader.js',
      'revealer.js', 'sceneBase.js', 'assets/scenes/logo.js', 'assets/scenes/menu.js', 'main.js',
    ]);
    expect(page).toMatch(/<div id="game">\s*<div id="app">\s*<div id="scene-container"><\/div>\s*<\/div>\s*<div id="fade-overlay"><\/div>\s*<\/div>/);
  });

  it('keeps every filled script valid, with defaults and with hostile values', () => {
    const hostile = {
      ...bootTokens({ start: 'a "b" $& \\', splash: ['c\'d</script>'], autoAdvance: { 'c\'d</script>': 2 } }),
      APP_VERSION: '"); alert(1); ("',
      KORVEL_VERSION: '$1\n$`',
      PROJECT_NAME: '"Quotes" & $& </title>',
    };
    for (const tokens of [{ ...bootTokens({ start: 'menu' }) }, hostile]) {
      const files = fillTemplates(tokens);
      for (const name of ['store.js', 'main.js', 'runtime.js', 'managers/sceneManager.js', 'managers/saveManager.js', 'managers/application.js']) {
        expect(() => new vm.Script(files[name], { filename: name }), name).not.toThrow();
      }
    }
  });

  it('escapes plain-text values where they land and keeps "$" sequences', () => {
    const name = '"Quotes" & $& $1 </title><script>';
    expect(fillTemplateText('index.html', '<title>@@PROJECT_NAME@@</title>', { PROJECT_NAME: name }).text)
      .toBe('<title>&quot;Quotes&quot; &amp; $&amp; $1 &lt;/title&gt;&lt;script&gt;</title>');
    const script = fillTemplateText('runtime.js', 'const n = "@@PROJECT_NAME@@";', { PROJECT_NAME: name }).text;
    expect(vm.runInNewContext(`${script} n`)).toBe(name);
    expect(fillTemplateText('main.js', 'x(@@SCENE_REGISTRY@@)', { SCENE_REGISTRY: '"$&"' }).text).toBe('x("$&")');
  });

  it('turns an unknown placeholder into empty text and says which', () => {
    expect(fillTemplateText('runtime.js', 'a@@PROJECT_DATA@@b', {})).toEqual({ text: 'ab', unresolved: ['PROJECT_DATA'] });
  });

  it('gives the boot tokens with keys encoded for where they land', () => {
    const tokens = bootTokens({ start: 'my menu', splash: ['a&b'], autoAdvance: { 'a&b': 4 } });
    expect(tokens).toEqual({
      SPLASH_SCENES_STACK: '["a&b"]',
      FIRST_SCENE: '"my menu"',
      SPLASH_AUTO_ADVANCE: '{"a&b":4}',
      SCENE_LIST: '<script src="assets/scenes/a%26b.js"></script>\n<script src="assets/scenes/my%20menu.js"></script>',
      SCENE_REGISTRY: 'SceneManager.Register("a&b", scenes["a&b"])\nSceneManager.Register("my menu", scenes["my menu"])',
    });
  });

  it('puts the scene container into its own stacking context under the curtain', () => {
    const css = fillTemplates({})['style.css'];
    expect(css).toMatch(/#scene-container\s*\{[^}]*isolation:\s*isolate/);
    expect(css).toMatch(/#fade-overlay\s*\{[^}]*z-index:\s*100/);
    expect(css).toMatch(/#game\s*\{[^}]*width:\s*1024px;[^}]*height:\s*768px;[^}]*background:\s*#000000/);
  });

  // The templates with tokens cannot be linted as they stand; their filled texts can.
  it('passes the runtime lint rules once filled', async () => {
    const eslint = new ESLint({ cwd: resolve(RUNTIME_DIR, '..'), ignore: false });
    const files = fillTemplates(bootTokens({ start: 'menu', splash: ['logo'] }));
    const names = ['store.js', 'main.js', 'runtime.js', 'managers/sceneManager.js', 'managers/saveManager.js', 'managers/application.js'];
    const problems: string[] = [];
    for (const name of names) {
      const [result] = await eslint.lintText(files[name], { filePath: resolve(RUNTIME_DIR, name) });
      for (const message of result.messages) problems.push(`${name}:${message.line} ${message.message}`);
    }
    expect(problems).toEqual([]);
  }, 30000);
});
