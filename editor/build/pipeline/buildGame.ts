// The build manager: turns the open project into one game zip. It only reads the
// project, reports through its log and progress callbacks, and never throws.
import { readSetting, type ProjectSettings } from '../../project/projectSettings';
import type { SplashScreenEntry } from '../../project/projectRecords';
import { assetKindOf, type AssetKind } from './assetKinds';
import { manifestEntry, normalizeSegment, relativeAssetPath, type AssetManifestEntry } from './assetManifest';
import { buildMeta, macReadme, PLAY_COMMAND, shellConfig, windowsReadme } from './buildMeta';
import { readBuildRegistry } from './buildRegistry';
import type { BuildLogEntry, BuildLogLevel, BuildOptions, BuildResult } from '../buildTypes';
import { characterForRegistry } from './characterRecord';
import type { CompilerTextStyle } from '../compiler/compilerTypes';
import { fetchOwnFile } from './editorFiles';
import { fontFaceCss } from './fontFaces';
import { GameArchive } from './gameArchive';
import { createPageYield } from './pageYield';
import { backendReader, folderReader, type ProjectReader } from './projectReader';
import { loadBuiltinSplash, type PackFetcher } from './splashPack';
import { bootTokens } from './bootTokens';
import { fillTableTemplate, minifyFilledTemplate, type TemplateTokens } from './templateFill';
import { defaultBuildTasks, warmUpBuildTasks } from './workers/workerPool';
import type { BuildTasks } from './workers/buildTasks';
import { startAhead } from './startAhead';
import { styleToCss } from '../compiler/textStyleCss';
import { protoSafeJson } from '../compiler/codeText';
import { isPlayerProgram } from './playerProgram';

export const MAC_PLAYER_PATH = '/runtime-shells/mac/KorvelPlayer';
export const WINDOWS_PLAYER_PATH = '/runtime-shells/windows/KorvelPlayer.exe';

/** What a build needs from its surroundings; tests replace them. */
export interface BuildEnvironment {
  loadTemplates: () => Promise<ReadonlyMap<string, string>>;
  /** Fetches one of the editor's own files; null when it is not there. */
  fetchEditorFile: (path: string) => Promise<Blob | null>;
  fetchSplashPack?: PackFetcher;
  now?: () => Date;
  /** Where scripts are minified and files compressed; the page's worker pool by default. */
  tasks?: BuildTasks;
}

export const defaultBuildEnvironment: BuildEnvironment = {
  loadTemplates: async () => (await import('./templates')).loadTemplateTable(),
  fetchEditorFile: fetchOwnFile,
};

/**
 * Readies what the first build of a session would otherwise wait for: the runtime templates'
 * chunk and the build workers. Called when a project opens; a failure here only means the
 * first build loads them itself.
 */
export function prepareBuild(): void {
  defaultBuildEnvironment.loadTemplates().catch((error: unknown) => console.warn('buildGame: the templates could not be loaded ahead:', error));
  warmUpBuildTasks();
}

interface CollectedFile {
  name: string;
  fileName: string;
  kind: AssetKind;
  relativePath: string;
  bytes: Uint8Array;
}

class BuildFailure extends Error {
  constructor(message: string, readonly logged = false) {
    super(message);
  }
}

function settingText(settings: ProjectSettings, key: string, fallback: string): string {
  const value = readSetting(settings, key, fallback);
  return typeof value === 'string' || typeof value === 'number' ? String(value) : fallback;
}

function settingFlag(settings: ProjectSettings, key: string, fallback: boolean): boolean {
  const value = readSetting(settings, key, fallback);
  return typeof value === 'boolean' ? value : fallback;
}

/** A scene's run-time key from its file name: lower case, blanks as "_", one extension dropped. */
function sceneKeyOfFileName(fileName: string): string {
  const name = fileName.toLowerCase().replace(/ /g, '_');
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

/** The start scene's key; only a ".kvsc" ending is dropped, so a name with a dot keeps it. */
function startSceneKey(name: string): string {
  return name.trim().toLowerCase().replace(/\.kvsc$/, '').replace(/ /g, '_');
}

function textOf(bytes: Uint8Array): string {
  return new TextDecoder().decode(bytes);
}

function parseJsonOr<T>(text: string | null, fallback: T): T {
  if (text === null) return fallback;
  try {
    return JSON.parse(text) as T;
  } catch {
    return fallback;
  }
}

function importMap(with3d: boolean, withSpine: boolean): string {
  if (!with3d && !withSpine) return '';
  const imports: Record<string, string> = {};
  if (with3d) {
    imports.three = './vendor/three/three.module.js';
    imports['three/addons/'] = './vendor/three/examples/jsm/';
  }
  if (withSpine) imports['@esotericsoftware/spine-player'] = './vendor/spine/spine-player.js';
  return ['<script type="importmap">', `{"imports": ${JSON.stringify(imports)}}`, '</script>'].join('\n');
}

const THREE_FILES: Array<[string, string]> = [
  ['kv3dPlayer.js', 'managers/kv3dPlayer.js'],
  ['three.module.js', 'vendor/three/three.module.js'],
  ['three.core.js', 'vendor/three/three.core.js'],
  ['GLTFLoader.js', 'vendor/three/examples/jsm/loaders/GLTFLoader.js'],
  ['BufferGeometryUtils.js', 'vendor/three/examples/jsm/utils/BufferGeometryUtils.js'],
  ['SkeletonUtils.js', 'vendor/three/examples/jsm/utils/SkeletonUtils.js'],
];
const SPINE_FILES: Array<[string, string]> = [
  ['spinePlayerLoader.js', 'managers/spinePlayerLoader.js'],
  ['spineAtlas.js', 'managers/spineAtlas.js'],
  ['spine-player.mjs', 'vendor/spine/spine-player.js'],
];
// How many files are read, and scenes compiled, beyond the one the build is taking.
const READS_AHEAD = 8;
const SCENES_AHEAD = 16;

const MANAGERS = ['audioManager.js', 'saveManager.js', 'inputManager.js', 'dragDropManager.js', 'sceneManager.js', 'application.js', 'particleEngine.js'];

/** Builds the game; resolves to a result whatever happens. */
export async function buildGame(options: BuildOptions, env: BuildEnvironment = defaultBuildEnvironment): Promise<BuildResult> {
  const log = (level: BuildLogLevel, message: string) => {
    const entry: BuildLogEntry = { level, message, time: Date.now() };
    try {
      options.onLog?.(entry);
    } catch (e) {
      console.warn('[BuildManager] log listener failed:', e);
    }
  };
  const progress = (percent: number) => {
    try {
      options.onProgress?.(percent);
    } catch (e) {
      console.warn('[BuildManager] progress listener failed:', e);
    }
  };
  try {
    return await runBuild(options, env, log, progress);
  } catch (e) {
    const message = e instanceof Error ? e.message : String(e);
    if (!(e instanceof BuildFailure && e.logged)) log('error', `Build failed: ${message}`);
    return { ok: false, error: message };
  }
}

async function runBuild(
  options: BuildOptions, env: BuildEnvironment,
  log: (level: BuildLogLevel, message: string) => void, progress: (percent: number) => void,
): Promise<BuildResult> {
  const reader: ProjectReader | null = options.backend ? backendReader(options.backend) : options.projectDir ? folderReader(options.projectDir) : null;
  if (!reader) throw new BuildFailure('No project storage given');
  const builtAt = env.now?.() ?? new Date();
  const tasks = env.tasks ?? defaultBuildTasks();
  const breathe = createPageYield();

  // 1
  const templates = await env.loadTemplates();
  log('step', '── Initialising build ──');
  log('info', `Target:  ${options.targetId}`);
  progress(5);
  log('step', '── Reading project data ──');

  // 2
  const registryText = await reader.readText(['file-metas.json']);
  const registry = registryText === null ? null : readBuildRegistry(registryText);
  if (!registry) throw new BuildFailure('file-metas.json not found in project root');
  for (const refusal of registry.refused) log('warn', refusal);
  log('info', 'file-metas.json  ✓');

  // 3
  const settingsText = await reader.readText(['project.json']);
  if (settingsText === null) throw new BuildFailure('project.json not found in project root');
  const settings = parseJsonOr<ProjectSettings>(settingsText, {});
  log('info', 'project.json  ✓');

  // 4
  const development = options.previewMode === true || settingText(settings, 'build.buildType', 'prod') === 'dev';
  const minify = !development && settingFlag(settings, 'build.minify', true);
  log('info', development ? 'Mode: dev' : minify ? 'Mode: prod (minify)' : 'Mode: prod');

  // 5
  const narrative = settingFlag(settings, 'modules.narrative', true);
  const with3d = settingFlag(settings, 'modules.3d', false);
  const withSpine = settingFlag(settings, 'modules.spine', false);
  const variables = parseJsonOr<unknown>(await reader.readText(['variables.json']), {});
  const stylesValue = parseJsonOr<unknown>(await reader.readText(['styles.json']), []);
  const styles = (Array.isArray(stylesValue) ? stylesValue : []) as CompilerTextStyle[];
  log('info', `styles.json   - ${styles.length} style(s)`);
  const customStyles = styles.map(styleToCss).filter((css) => css !== '').join('\n\n');
  progress(25);
  log('step', '── Collecting assets ──');

  // 6
  const flagged = registry.records.filter((r) => r.copyToBuild);
  log('info', `${flagged.length} file(s) flagged for build`);
  const collected: CollectedFile[] = [];
  const seenPaths = new Map<string, string>();
  const readRecord = startAhead(flagged, (record) => reader.readBytes(record.segments), READS_AHEAD);
  for (const [index, record] of flagged.entries()) {
    const path = record.segments.join('/');
    const bytes = await readRecord(index);
    if (!bytes) {
      log('warn', `Could not read ${path}, skipping`);
      continue;
    }
    const relativePath = relativeAssetPath(record.segments);
    const earlier = seenPaths.get(relativePath);
    if (earlier !== undefined) log('warn', `${path} and ${earlier} are stored at the same place in the game (assets/${relativePath}); the later one replaces the earlier`);
    seenPaths.set(relativePath, path);
    const file: CollectedFile = { name: normalizeSegment(record.fileName), fileName: record.fileName, kind: assetKindOf(record.fileName), relativePath, bytes };
    collected.push(file);
    log('info', `${file.kind} - ${relativePath}`);
  }
  progress(40);

  // 7
  const splashSetting = readSetting(settings, 'build.splashScreens', []);
  const splashEntries = (Array.isArray(splashSetting) ? splashSetting : []) as SplashScreenEntry[];
  const builtinKeys = new Map<string, string>();
  for (const entry of splashEntries) {
    const id = entry?.builtin;
    if (!id || builtinKeys.has(id)) continue;
    const pack = await loadBuiltinSplash(id, env.fetchSplashPack);
    if (!pack) {
      log('warn', `Built-in splash "${id}" not found - skipping`);
      builtinKeys.set(id, id === 'korvel' ? 'korvel_splash' : 'made_by_humans_splash');
      continue;
    }
    const sceneName = normalizeSegment(pack.sceneFileName);
    builtinKeys.set(id, sceneKeyOfFileName(sceneName));
    collected.push({ name: sceneName, fileName: pack.sceneFileName, kind: 'scene', relativePath: `scenes/${sceneName}`, bytes: new TextEncoder().encode(pack.sceneText) });
    for (const asset of pack.assets) {
      collected.push({ name: asset.name, fileName: asset.fileName, kind: assetKindOf(asset.fileName), relativePath: asset.relativePath, bytes: asset.bytes });
    }
    log('info', `Injected built-in splash "${id}" (build-only)`);
  }

  // 8
  const manifest: AssetManifestEntry[] = collected.map((f) => manifestEntry(f.fileName, f.relativePath));
  const fonts = collected.filter((f) => f.kind === 'font');
  const tokens: TemplateTokens = {
    PROJECT_NAME: settingText(settings, 'name', 'My Project'),
    DISPLAY_WIDTH: settingText(settings, 'display.width', '1024'),
    DISPLAY_HEIGHT: settingText(settings, 'display.height', '768'),
    BACKGROUND_COLOUR: settingText(settings, 'display.backgroundColor', '#000000'),
    ASSET_MANIFEST: JSON.stringify(manifest, null, 2),
    APP_VERSION: settingText(settings, 'project.version', '0.0.0'),
    KORVEL_VERSION: settingText(settings, 'project.korvelVersion', 'unknown'),
    REVEALER_SCRIPT_TAG: narrative ? '<script src="revealer.js"></script>' : '',
    KV3D_PLAYER_SCRIPT_TAG: with3d ? '<script type="module" src="managers/kv3dPlayer.js"></script>' : '',
    SPINE_PLAYER_SCRIPT_TAG: withSpine ? '<script type="module" src="managers/spinePlayerLoader.js"></script>' : '',
    IMPORT_MAP: importMap(with3d, withSpine),
    FONTS: fontFaceCss(fonts),
    CUSTOM_STYLES: customStyles,
    DEFAULT_VARIABLES: protoSafeJson(JSON.stringify(variables ?? {}, null, 2)),
  };
  progress(50);

  // 9
  const archive = new GameArchive(options.targetId === 'standalone-mac' || options.targetId === 'standalone-windows' ? 'game/' : '', tasks, builtAt);
  log('step', '── Copying assets ──');

  // 10
  const sharedScripts = new Map<string, string>();
  for (const f of collected) {
    if (f.kind === 'sceneScript') sharedScripts.set(`assets/${f.relativePath}`, textOf(f.bytes));
  }

  // 11
  const compiledKeys: string[] = [];
  const characters: Record<string, unknown> = {};
  // The build tasks compile (minify) and compress the next scenes while this one is
  // logged; the scenes are taken in order, so the log and the archive keep it.
  const scenes = collected.filter((f) => f.kind === 'scene');
  const sceneEntry = startAhead(scenes, (f) => tasks.scene({
    fileName: f.fileName, sceneKey: sceneKeyOfFileName(f.fileName), bytes: f.bytes, scripts: sharedScripts, styles, with3d, withSpine,
  }, minify), SCENES_AHEAD, breathe);
  let sceneIndex = 0;
  for (const f of collected) {
    await breathe();
    if (f.kind === 'scene') {
      const sceneKey = sceneKeyOfFileName(f.fileName);
      try {
        const compiled = await sceneEntry(sceneIndex++);
        for (const warning of compiled.warnings) log('warn', warning);
        if ('error' in compiled) throw new Error(compiled.error);
        if (compiledKeys.includes(sceneKey)) log('warn', `${f.fileName} - another scene already compiles to assets/scenes/${sceneKey}.js; this one replaces it`);
        archive.addCompressedGameFile(`assets/scenes/${sceneKey}.js`, Promise.resolve(compiled.entry));
        if (!compiledKeys.includes(sceneKey)) compiledKeys.push(sceneKey);
        log('info', `${f.fileName} → assets/scenes/${sceneKey}.js`);
      } catch (e) {
        const message = e instanceof Error ? e.message : String(e);
        log('error', `${f.fileName} - build failed: ${message}`);
        throw new BuildFailure(message, true);
      }
    } else if (f.kind === 'character') {
      try {
        const { key, record } = characterForRegistry(textOf(f.bytes));
        characters[key] = record;
        log('info', `${f.fileName} → characterManager["${key}"]`);
      } catch (e) {
        const message = e instanceof Error ? e.message : String(e);
        log('error', `${f.fileName} - build failed: ${message}`);
        throw new BuildFailure(message, true);
      }
    } else if (f.kind !== 'sceneScript') {
      archive.addGameFile(`assets/${f.relativePath}`, f.bytes);
      log('info', `  + assets/${f.relativePath}`);
    }
  }
  tokens.CHARACTER_REGISTRY = JSON.stringify(characters, null, 2);

  // 12
  const usedSplashes = (options.includeSplashScreens ?? !development) ? splashEntries : [];
  const startKey = startSceneKey(options.startSceneOverride ?? settingText(settings, 'build.startScene', ''));
  if (!startKey) throw new BuildFailure('No start scene configured - set one in Project Settings (Build tab) and save before building.');
  if (!compiledKeys.includes(startKey)) throw new BuildFailure(`Start scene "${startKey}" not found among compiled scenes.`);
  const stack: string[] = [];
  const autoAdvance: Record<string, number> = {};
  for (const entry of usedSplashes) {
    if (!entry) continue;
    const key = entry.builtin ? builtinKeys.get(entry.builtin) ?? '' : sceneKeyOfFileName(String(entry.path ?? '').split('/').pop() ?? '');
    if (typeof entry.autoAdvanceSeconds === 'number' && entry.autoAdvanceSeconds > 0 && key) autoAdvance[key] = entry.autoAdvanceSeconds;
    if (!compiledKeys.includes(key)) {
      log('warn', `Splash scene "${key}" has no matching compiled scene - dropping it from the boot stack`);
      continue;
    }
    stack.push(key);
  }
  const eager = compiledKeys.filter((key) => key === startKey || stack.includes(key));
  Object.assign(tokens, bootTokens({ start: startKey, splash: stack, autoAdvance, eager }));
  progress(65);

  // 13
  log('step', '── Processing templates ──');
  const add = async (name: string, outputPath: string) => {
    const filled = fillTableTemplate(templates, name, tokens);
    archive.addGameFile(outputPath, minify ? minifyFilledTemplate(name, filled, (text, asModule) => tasks.minify(text, asModule)) : filled);
    log('info', `${name} template → ${outputPath}`);
  };
  for (const name of ['index.html', 'style.css', 'runtime.js', 'store.js']) await add(name, name);
  if (narrative) {
    // The Revealer imports its markup and expression modules from beside itself.
    for (const name of ['revealer.js', 'revealerMarkup.js', 'revealerExpression.js']) await add(name, name);
  } else log('info', 'Narrative module disabled - skipping revealer.js');
  await add('sceneBase.js', 'sceneBase.js');
  for (const name of MANAGERS) await add(name, `managers/${name}`);
  if (with3d) {
    for (const [name, path] of THREE_FILES) await add(name, path);
    log('info', '3D module enabled - bundled kv3dPlayer.js + three.js');
  } else {
    log('info', '3D module disabled - skipping kv3dPlayer.js/three.js');
  }
  if (withSpine) {
    for (const [name, path] of SPINE_FILES) await add(name, path);
    log('info', 'Spine module enabled - bundled spinePlayerLoader.js + spine-player');
  } else {
    log('info', 'Spine module disabled - skipping spinePlayerLoader.js/spine-player');
  }
  await add('main.js', 'main.js');

  // 14
  archive.addGameFile('meta.json', JSON.stringify(buildMeta(settings, builtAt), null, 2));
  log('info', 'meta.json ✓');
  progress(80);

  // 15, 16
  if (options.targetId === 'standalone-mac' || options.targetId === 'standalone-windows') {
    const mac = options.targetId === 'standalone-mac';
    log('step', mac ? '── Packaging standalone Mac shell ──' : '── Packaging standalone Windows shell ──');
    const playerPath = mac ? MAC_PLAYER_PATH : WINDOWS_PLAYER_PATH;
    const playerBlob = await env.fetchEditorFile(playerPath).catch(() => null);
    const served = playerBlob ? new Uint8Array(await playerBlob.arrayBuffer()) : null;
    const player = served && isPlayerProgram(served, playerBlob?.type ?? '', mac ? 'mac' : 'windows') ? served : null;
    if (!player) {
      const message = `Standalone ${mac ? 'Mac' : 'Windows'} shell binary not found at ${playerPath} - build it first (see game-shell/README.md)`;
      log('error', message);
      throw new BuildFailure(message, true);
    }
    const config = JSON.stringify(shellConfig(options.projectName, settings), null, 2);
    if (mac) {
      archive.addRootFile('KorvelPlayer', player, true);
      log('info', 'KorvelPlayer ✓');
      archive.addRootFile('shell.config.json', config);
      log('info', 'shell.config.json ✓');
      archive.addRootFile('Play.command', PLAY_COMMAND, true);
      log('info', 'Play.command ✓');
      archive.addRootFile('README.txt', macReadme(options.projectName));
    } else {
      archive.addRootFile('KorvelPlayer.exe', player, true);
      log('info', 'KorvelPlayer.exe ✓');
      archive.addRootFile('shell.config.json', config);
      log('info', 'shell.config.json ✓');
      archive.addRootFile('README.txt', windowsReadme(options.projectName));
    }
    log('info', 'README.txt ✓');
  }

  // 17
  log('step', '── Compressing ──');
  const zipBlob = await archive.generate((percent) => progress(80 + Math.floor(percent * 0.19)));

  // 18
  log('success', `Build complete - ${(zipBlob.size / 1024).toFixed(1)} KB`);
  progress(100);
  return { ok: true, zipBlob };
}
