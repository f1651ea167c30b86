import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { compileScene } from './sceneCompiler';
import { parseHandlerCall } from './handlerCall';
import { assetKeyFromPath, normalizeAssetPath } from './assetPaths';
import { escapeTemplateText } from '../../codeText';
import { parseSceneFile } from '../../scene/sceneFile';
import type { CompilerTextStyle } from './compilerTypes';
import { expectGoldenFile } from '../../animation/testing/goldenFile';

const FIXTURES = join(__dirname, '../../../tests/fixtures/scenes');
const STYLES: CompilerTextStyle[] = [{
  key: 'heading', font: 'Merriweather', css: ['text-transform: uppercase'],
  groups: [{ selector: '::first-letter', css: ['font-size: 2em'] }],
  animations: [{ key: 'glow', animation: '\t\t\t50% { opacity: 0.5; }' }],
}];

function loadRoot(name: string) {
  const parsed = parseSceneFile(readFileSync(join(FIXTURES, `${name}.kvsc`), 'utf8'));
  if (!parsed.ok) throw new Error(parsed.error);
  return parsed.file.root;
}

describe('compiled scenes match their golden files', () => {
  let counter = 0;
  beforeEach(() => {
    counter = 0;
    vi.spyOn(crypto, 'randomUUID').mockImplementation(() => `0000000${++counter}-0000-4000-8000-000000000000` as `${string}-${string}-${string}-${string}-${string}`);
  });
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['empty', 'empty', false, false],
    ['all-nodes', 'level-2', true, true],
    ['all-nodes', 'level-2', false, false],
    ['animators', '2nd_scene', false, false],
  ])('%s as %s (3d %s, spine %s)', (fixture, key, with3d, withSpine) => {
    const text = compileScene(loadRoot(fixture), key, STYLES, with3d, withSpine);
    const golden = join(FIXTURES, `${fixture}${with3d ? '.modules' : ''}.compiled.js`);
    expectGoldenFile(golden, text);
    expect(() => new Function(text)).not.toThrow();
  });
});

describe('running a compiled scene', () => {
  function run(text: string) {
    const registered: Record<string, unknown> = {};
    const scenes: Record<string, unknown> = { sceneBase: { base: true } };
    new Function('window', 'SceneManager', text)({ scenes }, { Register: (k: string, s: unknown) => { registered[k] = s; } });
    return { scenes, registered };
  }

  it('registers under exactly the key, with scene variables and the script members', () => {
    const { scenes, registered } = run(compileScene(loadRoot('all-nodes'), 'level-2'));
    const scene = scenes['level-2'] as Record<string, unknown>;
    expect(registered['level-2']).toBe(scene);
    expect(Object.getPrototypeOf(scene)).toEqual({ base: true });
    expect(scene.vars).toEqual({ lives: 3, portrait: 'assets/faces/ann_smile.png' });
    expect(typeof scene.onBox).toBe('function');
  });

  it('keeps author text that holds quotes, backquotes, backslashes and ${', () => {
    const text = compileScene(loadRoot('all-nodes'), 'k');
    expect(text).toContain(escapeTemplateText('Row `child` ${x} \\ "q"'));
    expect(text).not.toMatch(/\/\/ Box \*\/ name\n/);
  });
});

describe('handler calls', () => {
  it.each([
    ['next', 'next', ''],
    ['  go ( 1, "a" ) ', 'go', '1, "a"'],
    ['$x()', '$x', ''],
    ['drop(data)', 'drop', 'data'],
    ['1bad', '', ''],
    ['a.b()', '', ''],
    ['open(', '', ''],
    ['a() + b()', 'a', ') + b('],
  ])('%j -> %s(%s)', (input, name, args) => expect(parseHandlerCall(input)).toEqual({ name, args }));
});

describe('asset paths', () => {
  it.each([
    ['assets/Images/Hero Pose.PNG', 'assets/images/hero_pose.png', 'hero_pose'],
    ['assets\\Audio\\Theme.MP3', 'assets/audio/theme.mp3', 'assets\\audio\\theme'],
    ['https://example.com/A B.png', 'https://example.com/A B.png', 'a_b'],
    ['data:image/png;base64,AB', 'data:image/png;base64,AB', 'png;base64,ab'],
    ['', '', ''],
  ])('%s', (path, normalised, key) => {
    expect(normalizeAssetPath(path)).toBe(normalised);
    expect(assetKeyFromPath(path)).toBe(key);
  });
});
