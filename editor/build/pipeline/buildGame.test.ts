import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import JSZip from 'jszip';
import { afterAll, beforeEach, describe, expect, it } from 'vitest';
import { FIXTURES_DIR, getJson, readFixtureProject, readOnlyBackend, setJson, type ProjectFiles } from '../../../tests/support/fixtureProject';
import { buildGame, defaultBuildEnvironment, type BuildEnvironment } from './buildGame';
import type { BuildLogEntry, BuildOptions } from '../buildTypes';
import { checkSceneScriptSyntax } from '../../scene/script/sceneScriptSyntax';
import { FileReadError } from '../../project/backends/storageBackend';
import { warmUpProject } from './warmUpProject';
import { MAX_BUILD_WORKERS } from './workers/workerPool';
import type { BuildTasks } from './workers/buildTasks';
import { memoisedBuildTasks } from '../../../tests/support/minifyMemo';

const splashPack = readFileSync(join(FIXTURES_DIR, '../../splash screens/korvel.zip'));
const players: Record<string, Uint8Array> = { '/runtime-shells/mac/KorvelPlayer': new Uint8Array([0xcf, 0xfa, 0xed, 0xfe, ...new TextEncoder().encode('mac player')]) };

const minified = mkdtempSync(join(tmpdir(), 'korvel-minified-'));
const env: BuildEnvironment = {
  loadTemplates: defaultBuildEnvironment.loadTemplates,
  fetchEditorFile: async (path) => (players[path] ? new Blob([players[path] as Uint8Array<ArrayBuffer>]) : null),
  fetchSplashPack: async () => splashPack.buffer.slice(splashPack.byteOffset, splashPack.byteOffset + splashPack.byteLength),
  now: () => new Date('2026-12-15T10:00:00Z'),
  // Every production build here minifies the same runtime scripts: the first minifies them, the
  // rest take the same output from the memo.
  tasks: memoisedBuildTasks(minified),
};
afterAll(() => rmSync(minified, { recursive: true, force: true }));

/** The fixture project, with one file that is there but that the storage refuses to read. */
function refusingBackend(refused: string) {
  const backend = readOnlyBackend(readFixtureProject('build-project'));
  const read = backend.readFileBytes.bind(backend);
  return {
    ...backend,
    readFileBytes: async (path: string[]) => {
      if (path.join('/') === refused) throw new FileReadError(refused, 'Permission denied');
      return read(path);
    },
  };
}

async function build(files: ProjectFiles, options: Partial<BuildOptions> = {}, environment: BuildEnvironment = env) {
  const log: BuildLogEntry[] = [];
  const progress: number[] = [];
  const result = await buildGame({
    targetId: 'html-basic', projectName: 'Fixture', backend: readOnlyBackend(files),
    onLog: (e) => log.push(e), onProgress: (p) => progress.push(p), ...options,
  }, environment);
  const zip = result.ok ? await JSZip.loadAsync(await result.zipBlob.arrayBuffer()) : null;
  return { result, log, progress, zip, messages: log.map((e) => `${e.level}: ${e.message}`) };
}

describe('building the fixture project for the web', () => {
  let files: ProjectFiles;
  beforeEach(() => { files = readFixtureProject('build-project'); });

  it('stores folders, scenes, assets, templates and meta.json in order', async () => {
    const { result, zip, progress, messages } = await build(files);
    expect(result.ok).toBe(true);
    expect(Object.keys(zip!.files)).toEqual([
      'assets/', 'assets/scenes/', 'assets/scenes/main_menu.js', 'assets/scenes/act_1.2.js', 'assets/scenes/later.js',
      'assets/images/', 'assets/images/hero.png', 'assets/fonts/', 'assets/fonts/nova_mono/', 'assets/fonts/nova_mono/novamono-400.woff2',
      'assets/audio/', 'assets/audio/music/', 'assets/audio/music/main_theme.wav',
      'assets/scenes/korvel_splash.js', 'assets/korvel/', 'assets/korvel/images/', 'assets/korvel/images/korvel_logo.svg',
      'index.html', 'style.css', 'runtime.js', 'store.js', 'revealer.js', 'revealerMarkup.js', 'revealerExpression.js', 'sceneBase.js',
      'managers/', 'managers/audioManager.js', 'managers/saveManager.js', 'managers/inputManager.js', 'managers/dragDropManager.js',
      'managers/sceneManager.js', 'managers/application.js', 'managers/particleEngine.js', 'main.js', 'meta.json',
    ]);
    expect(messages).toContain('warn: Could not read assets/missing.png, skipping');
    expect(messages).toContain('info: Mode: prod (minify)');
    expect(messages.at(-1)).toMatch(/^success: Build complete - \d+\.\d KB$/);
    expect(progress[0]).toBe(5);
    expect(progress.at(-1)).toBe(100);
    expect(progress.every((p, i) => i === 0 || p >= progress[i - 1])).toBe(true);
  });

  it('fills the boot tokens and escapes the project name where it lands', async () => {
    const { zip } = await build(files, { previewMode: true, includeSplashScreens: true });
    const index = await zip!.file('index.html')!.async('string');
    expect(index).toContain('<title>Fixture &lt;Game&gt; &amp; &quot;Co&quot; $1</title>');
    expect(index).toContain('<script src="assets/scenes/act_1.2.js"></script>');
    expect(index).toContain('<script src="assets/scenes/korvel_splash.js"></script>');
    expect(index).not.toContain('later.js');
    const sceneManager = await zip!.file('managers/sceneManager.js')!.async('string');
    expect(sceneManager).toContain('["korvel_splash","act_1.2"]');
    expect(sceneManager).toContain('"main_menu"');
    expect(sceneManager).toContain('{"korvel_splash":1,"act_1.2":1}');
    const store = await zip!.file('store.js')!.async('string');
    expect(store).toContain('"path": "assets/images/hero.png"');
    expect(store).toContain('"type": "music"');
    expect(store).toContain('"image": "assets/images/ann_smile.png"');
    expect(store).not.toContain('Ann Smile');
    const style = await zip!.file('style.css')!.async('string');
    expect(style).toContain('font-family: "NovaMono-400";');
    expect(style).toContain('#app { color: #eee; font-size: 18px; }');
    const menu = await zip!.file('assets/scenes/main_menu.js')!.async('string');
    expect(menu).toContain("log('menu entered');");
    expect(menu).toContain('AudioManager.PlayMusic("main_theme");');
  });

  it('writes meta.json from the project settings', async () => {
    const { zip } = await build(files);
    const meta = JSON.parse(await zip!.file('meta.json')!.async('string'));
    expect(meta.project).toMatchObject({ name: 'Fixture <Game> & "Co" $1', author: 'Tester', version: '1.2.3', generativeAIUsed: false });
    expect(meta.contentWarnings.horror.generalHorror).toBe(true);
    expect(meta.contentWarnings.sexual).toEqual({ sexualThemes: false, nudity: false, explicitSexualContent: false });
    expect(meta.build.builtAt).toBe('2026-12-15T10:00:00.000Z');
  });

  it('keeps development builds readable and minifies production scripts that still parse', async () => {
    const dev = await build(files, { previewMode: true });
    const prod = await build(files);
    const devScene = await dev.zip!.file('assets/scenes/main_menu.js')!.async('string');
    const prodScene = await prod.zip!.file('assets/scenes/main_menu.js')!.async('string');
    expect(devScene).toContain('\t/* =========================');
    expect(prodScene.length).toBeLessThan(devScene.length);
    for (const name of ['assets/scenes/main_menu.js', 'store.js', 'main.js', 'managers/sceneManager.js']) {
      expect(() => new Function(prodScene && '')).not.toThrow();
      const text = await prod.zip!.file(name)!.async('string');
      expect(() => new Function(text), name).not.toThrow();
    }
    expect(await prod.zip!.file('index.html')!.async('string')).toContain('\n');
  });

  it('hands the script templates that need no scene to the build tasks before the scenes, and the others after them', async () => {
    const order: string[] = [];
    const tasks = env.tasks!;
    const recording: BuildTasks = {
      ...tasks,
      minify: (text, asModule) => { order.push(text); return tasks.minify(text, asModule); },
      scene: (job, minify) => { order.push(`scene ${job.sceneKey}`); return tasks.scene(job, minify); },
    };
    const { result, messages } = await build(files, {}, { ...env, tasks: recording });
    expect(result.ok, messages.join('\n')).toBe(true);
    const table = await env.loadTemplates();
    const firstScene = order.findIndex((entry) => entry.startsWith('scene '));
    const before = order.slice(0, firstScene);
    for (const name of ['revealer.js', 'sceneBase.js', 'managers/audioManager.js']) expect(before, name).toContain(table.get(name.split('/').pop()!));
    // The scene registry and the boot order are only known once every scene is compiled.
    expect(before.some((text) => text.includes('SceneManager.Register'))).toBe(false);
    expect(order.slice(firstScene).some((text) => text.includes('SceneManager.Register("main_menu"'))).toBe(true);
  });

  it('builds an older list-form registry like the current form', async () => {
    const registry = getJson<{ assets: Record<string, object> }>(files, 'file-metas.json');
    setJson(files, 'file-metas.json', Object.entries(registry.assets).map(([id, r]) => ({ id, ...r })));
    const { result } = await build(files);
    expect(result.ok).toBe(true);
  });
});

describe('the warm-up project', () => {
  it('builds cleanly through every kind of file, so readying the build runs the whole road', async () => {
    const { result, messages, zip } = await build(new Map(), { backend: warmUpProject(), previewMode: true });
    expect(result.ok).toBe(true);
    expect(messages.filter((m) => !m.startsWith('info:') && !m.startsWith('step:'))).toEqual([messages.at(-1)]);
    for (const kind of ['scene', 'sceneScript', 'character', 'image', 'font', 'audio']) expect(messages).toContainEqual(expect.stringMatching(new RegExp(`^info: ${kind} - `)));
    expect(messages).toContain('info: Injected built-in splash "korvel" (build-only)');
    expect(Object.keys(zip!.files).filter((name) => name.startsWith('assets/scenes/'))).toHaveLength(1 + MAX_BUILD_WORKERS + 1);
  });
});

describe('desktop layouts', () => {
  it('puts the game under game/ and the Mac player files, with modes, at the root', async () => {
    const { result, zip } = await build(readFixtureProject('build-project'), { targetId: 'standalone-mac', projectName: 'My Game' });
    expect(result.ok).toBe(true);
    const names = Object.keys(zip!.files);
    expect(names[0]).toBe('game/');
    expect(names.slice(-4)).toEqual(['KorvelPlayer', 'shell.config.json', 'Play.command', 'README.txt']);
    const mode = (name: string) => (zip!.files[name].unixPermissions as number) & 0o777;
    expect([mode('KorvelPlayer'), mode('Play.command'), mode('README.txt')]).toEqual([0o755, 0o755, 0o644]);
    expect(JSON.parse(await zip!.file('shell.config.json')!.async('string'))).toEqual({ title: 'My Game', width: 640, height: 360 });
    expect((await zip!.file('README.txt')!.async('string')).split('\n')[0]).toBe('My Game');
    expect(names).toContain('game/index.html');
  });

  it('fails with the missing-player message when the Windows player is not served', async () => {
    const { result, messages } = await build(readFixtureProject('build-project'), { targetId: 'standalone-windows' });
    const message = 'Standalone Windows shell binary not found at /runtime-shells/windows/KorvelPlayer.exe - build it first (see game-shell/README.md)';
    expect(result).toEqual({ ok: false, error: message });
    expect(messages.filter((m) => m.startsWith('error:'))).toEqual([`error: ${message}`]);
  });

  it('takes a page served for the player path as no player', async () => {
    const page = new Blob(['<!doctype html><title>Project Korvel</title>'], { type: 'text/html' });
    const pageEnv: BuildEnvironment = { ...env, fetchEditorFile: async () => page };
    const log: BuildLogEntry[] = [];
    const result = await buildGame({
      targetId: 'standalone-mac', projectName: 'Fixture', backend: readOnlyBackend(readFixtureProject('build-project')),
      onLog: (e) => log.push(e), onProgress: () => {},
    }, pageEnv);
    expect(result).toEqual({ ok: false, error: 'Standalone Mac shell binary not found at /runtime-shells/mac/KorvelPlayer - build it first (see game-shell/README.md)' });
  });
});

describe('failures', () => {
  it.each([
    ['no registry', (f: ProjectFiles) => f.delete('file-metas.json'), 'file-metas.json not found in project root'],
    ['no project.json', (f: ProjectFiles) => f.delete('project.json'), 'project.json not found in project root'],
    ['no start scene', (f: ProjectFiles) => setJson(f, 'project.json', { name: 'x' }), 'No start scene configured - set one in Project Settings (Build tab) and save before building.'],
    ['start scene not flagged', (f: ProjectFiles) => {
      const registry = getJson<{ assets: Record<string, { path: string; copyToBuild: boolean }> }>(f, 'file-metas.json');
      for (const r of Object.values(registry.assets)) if (r.path.endsWith('Main Menu.kvsc')) r.copyToBuild = false;
      setJson(f, 'file-metas.json', registry);
    }, 'Start scene "main_menu" not found among compiled scenes.'],
  ])('%s', async (_name, change, error) => {
    const files = readFixtureProject('build-project');
    change(files);
    const { result, messages } = await build(files);
    expect(result).toEqual({ ok: false, error });
    expect(messages.at(-1)).toBe(`error: Build failed: ${error}`);
  });

  it.each([
    ['project.json', 'project.json cannot be read: Permission denied'],
    ['file-metas.json', 'file-metas.json cannot be read: Permission denied'],
    ['styles.json', 'styles.json cannot be read: Permission denied'],
  ])('stops, naming %s, when a root file is there but cannot be read', async (name, error) => {
    const { result, messages } = await build(readFixtureProject('build-project'), { backend: refusingBackend(name) });
    expect(result).toEqual({ ok: false, error });
    expect(messages.at(-1)).toBe(`error: Build failed: ${error}`);
  });

  it('stops on a project.json that does not parse instead of building with defaults', async () => {
    const files = readFixtureProject('build-project');
    files.set('project.json', new TextEncoder().encode('{ "name": "x", '));
    const { result, messages } = await build(files);
    expect(result.ok).toBe(false);
    expect(messages.at(-1)).toMatch(/^error: Build failed: project\.json cannot be read: /);
  });

  it('skips an asset that cannot be read with a warning that says why', async () => {
    const { result, messages, zip } = await build(readFixtureProject('build-project'), { backend: refusingBackend('assets/Images/Hero.PNG') });
    expect(result.ok).toBe(true);
    expect(messages).toContain('warn: Could not read assets/Images/Hero.PNG, skipping (Permission denied)');
    expect(zip!.file('assets/images/hero.png')).toBeNull();
    expect(await zip!.file('store.js')!.async('string')).not.toContain('"path": "assets/images/hero.png"');
  });

  it('reports a scene that does not parse with its file name only', async () => {
    const files = readFixtureProject('build-project');
    files.set('assets/scenes/Later.kvsc', new TextEncoder().encode('{ broken'));
    const { result, messages } = await build(files);
    expect(result.ok).toBe(false);
    expect(messages.at(-1)).toMatch(/^error: Later\.kvsc - build failed: not valid JSON/);
  });

  it('refuses registry paths that leave the project and never reads them', async () => {
    const files = readFixtureProject('build-project');
    const registry = getJson<{ version: number; assets: Record<string, object> }>(files, 'file-metas.json');
    registry.assets.evil = { path: 'assets/../../secret.txt', type: 'text', copyToBuild: true, props: {} };
    setJson(files, 'file-metas.json', registry);
    files.set('../secret.txt', new TextEncoder().encode('secret'));
    const { result, zip, messages } = await build(files);
    expect(result.ok).toBe(true);
    expect(messages.some((m) => m.startsWith('warn: Refused path "assets/../../secret.txt"'))).toBe(true);
    expect(Object.keys(zip!.files).some((n) => n.includes('secret'))).toBe(false);
  });

  it('warns for the made-by-humans splash, which has no scene', async () => {
    const files = readFixtureProject('build-project');
    setJson(files, 'project.json', { ...getJson<object>(files, 'project.json'), 'build.splashScreens': [{ builtin: 'madeByHumans' }] });
    const { result, messages } = await build(files, { includeSplashScreens: true });
    expect(result.ok).toBe(true);
    expect(messages).toContain('warn: Built-in splash "madeByHumans" not found - skipping');
    expect(messages).toContain('warn: Splash scene "made_by_humans_splash" has no matching compiled scene - dropping it from the boot stack');
  });
});

describe('scene script syntax', () => {
  it.each([
    ['onEnter() {},\nstate: {}', null],
    ['', null],
    ['onEnter() {', 'string'],
    ['a: 1 b: 2', 'string'],
  ])('%j', (script, expected) => {
    const result = checkSceneScriptSyntax(script);
    if (expected === null) expect(result).toBeNull();
    else expect(typeof result).toBe('string');
  });
});
