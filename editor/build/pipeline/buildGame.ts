// The build manager: turns the open project into one game zip. It only reads the
// project, reports through its log and progress callbacks, and never throws.
//
// The road is a list of phases, each returning what the next ones need or a
// `BuildStop`; `buildGame` is the one place that turns a stop into its log line.
import { parseProjectSettings, readSetting, type ProjectSettings } from '../../project/projectSettings';
import type { SplashScreenEntry } from '../../project/projectRecords';
import { errorReason, FileReadError } from '../../project/backends';
import { assetKindOf, type AssetKind } from './assetKinds';
import { manifestEntry, normalizeSegment, relativeAssetPath, type AssetManifestEntry } from './assetManifest';
import { buildMeta, shellConfig } from './buildMeta';
import { readBuildRegistry, type BuildRecord } from './buildRegistry';
import type { BuildLogEntry, BuildLogLevel, BuildOptions, BuildResult, BuildSource } from '../buildTypes';
import { characterForRegistry } from './characterRecord';
import type { CompilerTextStyle } from '../compiler';
import { desktopPackaging, missingPlayerMessage, servedPlayer } from './desktopPackaging';
import { fetchOwnFile } from './editorFiles';
import { fontFaceCss } from './fontFaces';
import { GameArchive } from './gameArchive';
import { createPageYield } from './pageYield';
import { loadBuiltinSplash, type PackFetcher } from './splashPack';
import { bootTokens } from './bootTokens';
import { fillTableTemplate, fillTemplateText, minifyFilledTemplate, TEMPLATE_TOKEN_NAMES, type TemplateTokens } from './templateFill';
import { defaultBuildTasks, warmUpBuildTasks } from './workers/workerPool';
import type { BuildTasks, SceneEntry } from './workers/buildTasks';
import { startAhead } from './startAhead';
import { styleToCss } from '../compiler';
import { protoSafeJson } from '../../codeText';
import { warmUpProject } from './warmUpProject';

export { MAC_PLAYER_PATH, WINDOWS_PLAYER_PATH } from './desktopPackaging';

/** What a build needs from its surroundings; tests replace them. */
export interface BuildEnvironment {
  loadTemplates: () => Promise<ReadonlyMap<string, string>>;
  /** Fetches one of the editor's own files; null when it is not there. */
  fetchEditorFile: (path: string) => Promise<Blob | null>;
  fetchSplashPack?: PackFetcher;
  now?: () => Date;
  /** Where scripts are minified and files compressed; the page's worker pool by default. */
  tasks?: BuildTasks;
  /** Where the console warnings of filling the templates go; the console by default. */
  warn?: (message: string) => void;
}

export const defaultBuildEnvironment: BuildEnvironment = {
  loadTemplates: async () => (await import('./templates')).loadTemplateTable(),
  fetchEditorFile: fetchOwnFile,
};

// The warm-up builds are nobody's: the template warnings every build gives stay out of the console.
const quietEnvironment: BuildEnvironment = { ...defaultBuildEnvironment, warn: () => {} };
let prepared: Promise<void> | null = null;
// Code run once still runs slowly the second time; by the third build it runs as fast as
// it will, so the author's first build is at least the fourth.
const WARM_UP_ROUNDS = 3;

/**
 * Readies what the first build of a session would otherwise do for the first time: the
 * runtime templates' chunk, the build workers, the built-in splash pack, and every step
 * of the road itself, by building a small project of its own that nobody sees. Called
 * when a project opens; once per page. A failure here only means the first build does
 * that work itself.
 */
export function prepareBuild(): Promise<void> {
  prepared ??= (async () => {
    try {
      warmUpBuildTasks();
      for (let round = 0; round < WARM_UP_ROUNDS; round++) {
        const result = await buildGame({ targetId: 'html-basic', projectName: 'Warm-up', backend: warmUpProject(), previewMode: true }, quietEnvironment);
        if (!result.ok) {
          console.warn('buildGame: the build could not be readied ahead:', result.error);
          return;
        }
      }
    } catch (error) {
      console.warn('buildGame: the build could not be readied ahead:', error);
    }
  })();
  return prepared;
}

/** Why a build stopped: `error` is the result's message, `line` the error line of the log. */
interface BuildStop {
  stopped: true;
  error: string;
  line: string;
}

/** A stop logged as "Build failed: <message>". */
function failure(message: string): BuildStop {
  return { stopped: true, error: message, line: `Build failed: ${message}` };
}

/** A stop logged by the file it came from. */
function fileFailure(fileName: string, message: string): BuildStop {
  return { stopped: true, error: message, line: `${fileName} - build failed: ${message}` };
}

function isStop(value: unknown): value is BuildStop {
  return typeof value === 'object' && value !== null && (value as Partial<BuildStop>).stopped === true;
}

/** One build under way: its options and surroundings, and where it logs. */
interface BuildRun {
  options: BuildOptions;
  env: BuildEnvironment;
  source: BuildSource;
  tasks: BuildTasks;
  breathe: () => Promise<void>;
  builtAt: Date;
  log(level: BuildLogLevel, message: string): void;
  progress(percent: number): void;
}

interface ProjectData {
  records: BuildRecord[];
  settings: ProjectSettings;
  development: boolean;
  minify: boolean;
  narrative: boolean;
  with3d: boolean;
  withSpine: boolean;
  variables: unknown;
  styles: CompilerTextStyle[];
}

interface CollectedFile {
  name: string;
  fileName: string;
  kind: AssetKind;
  relativePath: string;
  bytes: Uint8Array;
}

interface Collection {
  files: CollectedFile[];
  /** Built-in splash id to the scene key it compiles to. */
  builtinKeys: Map<string, string>;
  splashEntries: SplashScreenEntry[];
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
const MANAGERS = ['audioManager.js', 'saveManager.js', 'inputManager.js', 'dragDropManager.js', 'sceneManager.js', 'application.js', 'particleEngine.js'];

// How many files are read, and scenes compiled, beyond the one the build is taking.
const READS_AHEAD = 8;
const SCENES_AHEAD = 16;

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
  let outcome: Blob | BuildStop;
  try {
    if (!options.backend) throw new Error('No project storage given');
    outcome = await buildRoad({
      options, env, source: options.backend, tasks: env.tasks ?? defaultBuildTasks(), breathe: createPageYield(),
      builtAt: env.now?.() ?? new Date(), log, progress,
    });
  } catch (e) {
    outcome = failure(errorReason(e));
  }
  if (isStop(outcome)) {
    log('error', outcome.line);
    return { ok: false, error: outcome.error };
  }
  return { ok: true, zipBlob: outcome };
}

async function buildRoad(run: BuildRun): Promise<Blob | BuildStop> {
  const templates = await initialise(run);
  const project = await readProjectData(run);
  if (isStop(project)) return project;
  const collection = await collectAssets(run, project);
  const tokens = generalTokens(project, collection.files);
  const templatesAhead = minifyTemplatesAhead(run, project, templates, tokens);
  run.progress(50);
  const archive = new GameArchive(desktopPackaging(run.options.targetId) ? 'game/' : '', run.tasks, run.builtAt);
  run.log('step', '── Copying assets ──');
  const compiledKeys = await copyAssets(run, project, collection.files, archive, tokens);
  if (isStop(compiledKeys)) return compiledKeys;
  const boot = bootOrder(run, project, collection, compiledKeys);
  if (isStop(boot)) return boot;
  Object.assign(tokens, boot);
  run.progress(65);
  addTemplates(run, project, templates, tokens, archive, templatesAhead);
  archive.addGameFile('meta.json', JSON.stringify(buildMeta(project.settings, run.builtAt), null, 2));
  run.log('info', 'meta.json ✓');
  run.progress(80);
  const packaged = await packageDesktopShell(run, project.settings, archive);
  if (isStop(packaged)) return packaged;
  return compress(run, archive);
}

/** The template table, and the road's first lines. */
async function initialise(run: BuildRun): Promise<ReadonlyMap<string, string>> {
  const templates = await run.env.loadTemplates();
  run.log('step', '── Initialising build ──');
  run.log('info', `Target:  ${run.options.targetId}`);
  run.progress(5);
  run.log('step', '── Reading project data ──');
  return templates;
}

/** A root file's text; null when it is not there. */
async function readRootText(run: BuildRun, name: string): Promise<string | null | BuildStop> {
  try {
    const bytes = await run.source.readFileBytes([name]);
    return bytes === null ? null : textOf(bytes);
  } catch (e) {
    return failure(errorReason(e));
  }
}

/** The registry, the settings and their modes, the variables and the text styles. */
async function readProjectData(run: BuildRun): Promise<ProjectData | BuildStop> {
  const registryText = await readRootText(run, 'file-metas.json');
  if (isStop(registryText)) return registryText;
  const registry = registryText === null ? null : readBuildRegistry(registryText);
  if (!registry) return failure('file-metas.json not found in project root');
  for (const refusal of registry.refused) run.log('warn', refusal);
  run.log('info', 'file-metas.json  ✓');

  const settingsText = await readRootText(run, 'project.json');
  if (isStop(settingsText)) return settingsText;
  if (settingsText === null) return failure('project.json not found in project root');
  let settings: ProjectSettings;
  try {
    settings = parseProjectSettings(settingsText);
  } catch (e) {
    return failure(`project.json cannot be read: ${errorReason(e)}`);
  }
  run.log('info', 'project.json  ✓');

  const development = run.options.previewMode === true || settingText(settings, 'build.buildType', 'prod') === 'dev';
  const minify = !development && settingFlag(settings, 'build.minify', true);
  run.log('info', development ? 'Mode: dev' : minify ? 'Mode: prod (minify)' : 'Mode: prod');

  const variablesText = await readRootText(run, 'variables.json');
  if (isStop(variablesText)) return variablesText;
  const stylesText = await readRootText(run, 'styles.json');
  if (isStop(stylesText)) return stylesText;
  const stylesValue = parseJsonOr<unknown>(stylesText, []);
  const styles = (Array.isArray(stylesValue) ? stylesValue : []) as CompilerTextStyle[];
  run.log('info', `styles.json   - ${styles.length} style(s)`);
  run.progress(25);
  run.log('step', '── Collecting assets ──');
  return {
    records: registry.records,
    settings,
    development,
    minify,
    narrative: settingFlag(settings, 'modules.narrative', true),
    with3d: settingFlag(settings, 'modules.3d', false),
    withSpine: settingFlag(settings, 'modules.spine', false),
    variables: parseJsonOr<unknown>(variablesText, {}),
    styles,
  };
}

/** The flagged files read from the project, then the built-in splashes' files. */
async function collectAssets(run: BuildRun, project: ProjectData): Promise<Collection> {
  const flagged = project.records.filter((r) => r.copyToBuild);
  run.log('info', `${flagged.length} file(s) flagged for build`);
  const files: CollectedFile[] = [];
  const seenPaths = new Map<string, string>();
  const readRecord = startAhead(flagged, (record) => run.source.readFileBytes(record.segments), READS_AHEAD);
  for (const [index, record] of flagged.entries()) {
    const path = record.segments.join('/');
    let bytes: Uint8Array | null;
    try {
      bytes = await readRecord(index);
    } catch (e) {
      run.log('warn', `Could not read ${path}, skipping (${e instanceof FileReadError ? e.reason : errorReason(e)})`);
      continue;
    }
    if (!bytes) {
      run.log('warn', `Could not read ${path}, skipping`);
      continue;
    }
    const relativePath = relativeAssetPath(record.segments);
    const earlier = seenPaths.get(relativePath);
    if (earlier !== undefined) run.log('warn', `${path} and ${earlier} are stored at the same place in the game (assets/${relativePath}); the later one replaces the earlier`);
    seenPaths.set(relativePath, path);
    const file: CollectedFile = { name: normalizeSegment(record.fileName), fileName: record.fileName, kind: assetKindOf(record.fileName), relativePath, bytes };
    files.push(file);
    run.log('info', `${file.kind} - ${relativePath}`);
  }
  run.progress(40);

  const splashSetting = readSetting(project.settings, 'build.splashScreens', []);
  const splashEntries = (Array.isArray(splashSetting) ? splashSetting : []) as SplashScreenEntry[];
  const builtinKeys = new Map<string, string>();
  for (const entry of splashEntries) {
    const id = entry?.builtin;
    if (!id || builtinKeys.has(id)) continue;
    const pack = await loadBuiltinSplash(id, run.env.fetchSplashPack);
    if (!pack) {
      run.log('warn', `Built-in splash "${id}" not found - skipping`);
      builtinKeys.set(id, id === 'korvel' ? 'korvel_splash' : 'made_by_humans_splash');
      continue;
    }
    const sceneName = normalizeSegment(pack.sceneFileName);
    builtinKeys.set(id, sceneKeyOfFileName(sceneName));
    files.push({ name: sceneName, fileName: pack.sceneFileName, kind: 'scene', relativePath: `scenes/${sceneName}`, bytes: new TextEncoder().encode(pack.sceneText) });
    for (const asset of pack.assets) {
      files.push({ name: asset.name, fileName: asset.fileName, kind: assetKindOf(asset.fileName), relativePath: asset.relativePath, bytes: asset.bytes });
    }
    run.log('info', `Injected built-in splash "${id}" (build-only)`);
  }
  return { files, builtinKeys, splashEntries };
}

/** The tokens known before any scene is compiled. */
function generalTokens(project: ProjectData, files: readonly CollectedFile[]): TemplateTokens {
  const { settings, narrative, with3d, withSpine } = project;
  const manifest: AssetManifestEntry[] = files.map((f) => manifestEntry(f.fileName, f.relativePath));
  return {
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
    FONTS: fontFaceCss(files.filter((f) => f.kind === 'font')),
    CUSTOM_STYLES: project.styles.map(styleToCss).filter((css) => css !== '').join('\n\n'),
    DEFAULT_VARIABLES: protoSafeJson(JSON.stringify(project.variables ?? {}, null, 2)),
  };
}

/**
 * Scenes compiled, characters put into the registry token, other files stored; the keys
 * of the compiled scenes in compile order.
 */
async function copyAssets(
  run: BuildRun, project: ProjectData, files: readonly CollectedFile[], archive: GameArchive, tokens: TemplateTokens,
): Promise<string[] | BuildStop> {
  const sharedScripts = new Map<string, string>();
  for (const f of files) {
    if (f.kind === 'sceneScript') sharedScripts.set(`assets/${f.relativePath}`, textOf(f.bytes));
  }
  const compiledKeys: string[] = [];
  const characters: Record<string, unknown> = {};
  // The build tasks compile (minify) and compress the next scenes while this one is
  // logged; the scenes are taken in order, so the log and the archive keep it.
  const scenes = files.filter((f) => f.kind === 'scene');
  const sceneEntry = startAhead(scenes, (f) => run.tasks.scene({
    fileName: f.fileName, sceneKey: sceneKeyOfFileName(f.fileName), bytes: f.bytes, scripts: sharedScripts,
    styles: project.styles, with3d: project.with3d, withSpine: project.withSpine,
  }, project.minify), SCENES_AHEAD, run.breathe);
  let sceneIndex = 0;
  for (const f of files) {
    await run.breathe();
    if (f.kind === 'scene') {
      const sceneKey = sceneKeyOfFileName(f.fileName);
      let compiled: SceneEntry;
      try {
        compiled = await sceneEntry(sceneIndex++);
      } catch (e) {
        return fileFailure(f.fileName, errorReason(e));
      }
      for (const warning of compiled.warnings) run.log('warn', warning);
      if ('error' in compiled) return fileFailure(f.fileName, compiled.error);
      if (compiledKeys.includes(sceneKey)) run.log('warn', `${f.fileName} - another scene already compiles to assets/scenes/${sceneKey}.js; this one replaces it`);
      archive.addCompressedGameFile(`assets/scenes/${sceneKey}.js`, Promise.resolve(compiled.entry));
      if (!compiledKeys.includes(sceneKey)) compiledKeys.push(sceneKey);
      run.log('info', `${f.fileName} → assets/scenes/${sceneKey}.js`);
    } else if (f.kind === 'character') {
      let character: ReturnType<typeof characterForRegistry>;
      try {
        character = characterForRegistry(textOf(f.bytes));
      } catch (e) {
        return fileFailure(f.fileName, errorReason(e));
      }
      characters[character.key] = character.record;
      run.log('info', `${f.fileName} → characterManager["${character.key}"]`);
    } else if (f.kind !== 'sceneScript') {
      archive.addGameFile(`assets/${f.relativePath}`, f.bytes);
      run.log('info', `  + assets/${f.relativePath}`);
    }
  }
  tokens.CHARACTER_REGISTRY = JSON.stringify(characters, null, 2);
  return compiledKeys;
}

/** The start scene, the splash stack and the scenes the page loads up front, as their tokens. */
function bootOrder(run: BuildRun, project: ProjectData, collection: Collection, compiledKeys: readonly string[]): TemplateTokens | BuildStop {
  const { options } = run;
  const usedSplashes = (options.includeSplashScreens ?? !project.development) ? collection.splashEntries : [];
  const startKey = startSceneKey(options.startSceneOverride ?? settingText(project.settings, 'build.startScene', ''));
  if (!startKey) return failure('No start scene configured - set one in Project Settings (Build tab) and save before building.');
  if (!compiledKeys.includes(startKey)) return failure(`Start scene "${startKey}" not found among compiled scenes.`);
  const stack: string[] = [];
  const autoAdvance: Record<string, number> = {};
  for (const entry of usedSplashes) {
    if (!entry) continue;
    const key = entry.builtin ? collection.builtinKeys.get(entry.builtin) ?? '' : sceneKeyOfFileName(String(entry.path ?? '').split('/').pop() ?? '');
    if (typeof entry.autoAdvanceSeconds === 'number' && entry.autoAdvanceSeconds > 0 && key) autoAdvance[key] = entry.autoAdvanceSeconds;
    if (!compiledKeys.includes(key)) {
      run.log('warn', `Splash scene "${key}" has no matching compiled scene - dropping it from the boot stack`);
      continue;
    }
    stack.push(key);
  }
  const eager = compiledKeys.filter((key) => key === startKey || stack.includes(key));
  return bootTokens({ start: startKey, splash: stack, autoAdvance, eager });
}

/** A template the game holds, by its name and its path in the game, or a line the build logs between them. */
type TemplateStep = { name: string; outputPath: string } | { note: string };

/** Every template the project's modules call for, in the order the game lists them, with the lines that say what was left out. */
function templateSteps(project: ProjectData): TemplateStep[] {
  const steps: TemplateStep[] = [];
  const add = (name: string, outputPath = name) => steps.push({ name, outputPath });
  for (const name of ['index.html', 'style.css', 'runtime.js', 'store.js']) add(name);
  if (project.narrative) {
    // The Revealer imports its markup and expression modules from beside itself.
    for (const name of ['revealer.js', 'revealerMarkup.js', 'revealerExpression.js']) add(name);
  } else steps.push({ note: 'Narrative module disabled - skipping revealer.js' });
  add('sceneBase.js');
  for (const name of MANAGERS) add(name, `managers/${name}`);
  if (project.with3d) {
    for (const [name, path] of THREE_FILES) add(name, path);
    steps.push({ note: '3D module enabled - bundled kv3dPlayer.js + three.js' });
  } else {
    steps.push({ note: '3D module disabled - skipping kv3dPlayer.js/three.js' });
  }
  if (project.withSpine) {
    for (const [name, path] of SPINE_FILES) add(name, path);
    steps.push({ note: 'Spine module enabled - bundled spinePlayerLoader.js + spine-player' });
  } else {
    steps.push({ note: 'Spine module disabled - skipping spinePlayerLoader.js/spine-player' });
  }
  add('main.js');
  return steps;
}

/** A script template filled before the scenes were compiled, and its minifying under way. */
interface TemplateAhead {
  text: string;
  minified: Promise<string>;
}

/**
 * In a minified build, starts minifying every script template that needs no token of the
 * scenes (the scene list, the boot order, the characters), so the build tasks minify them
 * beside the scenes instead of after the last one. A template is taken from here only when
 * it fills to the same text again once every token is known.
 */
function minifyTemplatesAhead(run: BuildRun, project: ProjectData, templates: ReadonlyMap<string, string>, tokens: TemplateTokens): Map<string, TemplateAhead> {
  const ahead = new Map<string, TemplateAhead>();
  if (!project.minify) return ahead;
  for (const step of templateSteps(project)) {
    if (!('name' in step)) continue;
    const { name } = step;
    const template = templates.get(name);
    if (!name.endsWith('.js') || template === undefined) continue;
    const filled = fillTemplateText(name, template, tokens);
    if (filled.unresolved.some((token) => (TEMPLATE_TOKEN_NAMES as readonly string[]).includes(token))) continue;
    const minified = Promise.resolve(minifyFilledTemplate(name, filled.text, (text, asModule) => run.tasks.minify(text, asModule)));
    // A build that stops before its templates never takes these.
    minified.catch(() => undefined);
    ahead.set(name, { text: filled.text, minified });
  }
  return ahead;
}

/** Every template the project's modules call for, filled and stored in the order the game lists them. */
function addTemplates(
  run: BuildRun, project: ProjectData, templates: ReadonlyMap<string, string>, tokens: TemplateTokens, archive: GameArchive,
  ahead: ReadonlyMap<string, TemplateAhead>,
): void {
  run.log('step', '── Processing templates ──');
  const minify = (name: string, filled: string) => {
    const early = ahead.get(name);
    return early?.text === filled ? early.minified : minifyFilledTemplate(name, filled, (text, asModule) => run.tasks.minify(text, asModule));
  };
  for (const step of templateSteps(project)) {
    if ('note' in step) {
      run.log('info', step.note);
      continue;
    }
    const filled = fillTableTemplate(templates, step.name, tokens, run.env.warn);
    archive.addGameFile(step.outputPath, project.minify ? minify(step.name, filled) : filled);
    run.log('info', `${step.name} template → ${step.outputPath}`);
  }
}

/** A desktop target's player and the files that start it, at the archive root; nothing for the web. */
async function packageDesktopShell(run: BuildRun, settings: ProjectSettings, archive: GameArchive): Promise<void | BuildStop> {
  const packaging = desktopPackaging(run.options.targetId);
  if (!packaging) return;
  run.log('step', packaging.step);
  const player = await servedPlayer(packaging, run.env.fetchEditorFile);
  if (!player) {
    const message = missingPlayerMessage(packaging);
    return { stopped: true, error: message, line: message };
  }
  const config = JSON.stringify(shellConfig(run.options.projectName, settings), null, 2);
  for (const file of packaging.rootFiles(player, config, run.options.projectName)) {
    archive.addRootFile(file.path, file.data, file.executable);
    run.log('info', `${file.path} ✓`);
  }
}

async function compress(run: BuildRun, archive: GameArchive): Promise<Blob> {
  run.log('step', '── Compressing ──');
  const zipBlob = await archive.generate((percent) => run.progress(80 + Math.floor(percent * 0.19)));
  run.log('success', `Build complete - ${(zipBlob.size / 1024).toFixed(1)} KB`);
  run.progress(100);
  return zipBlob;
}
