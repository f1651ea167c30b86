// The project settings window edits a working copy of project.json in named groups; this
// module loads it from the settings, turns it back into the keys one save writes, and
// holds the rules that tie fields together (resolution presets, the Generative AI switch).
import type { JsonValue } from '../documentJson';
import { ENGINE_MODULES, moduleSettingKey } from '../engineModules';
import type { ProjectSettings } from '../projectSettings';
import type { SplashScreenEntry } from '../projectRecords';
import { KORVEL_VERSION } from '../projectSettings';

export interface ContentWarnings {
  matureThemes: boolean;
  sexual: { sexualThemes: boolean; nudity: boolean; explicitSexualContent: boolean };
  drugs: { alcoholUse: boolean; drugUse: boolean };
  violence: { strongLanguage: boolean; graphicViolence: boolean; physicalAbuse: boolean; sexualAssaultReferences: boolean; stalking: boolean };
  horror: { generalHorror: boolean; psychologicalHorror: boolean; bodyHorror: boolean; disturbingImagery: boolean; bloodAndGore: boolean };
  superNatural: { supernaturalReferences: boolean };
  mentalHealth: { selfHarmReferences: boolean; suicideReferences: boolean };
}

export interface SettingsWorkingCopy {
  project: {
    name: string; id: string; korvelVersion: string; icon: string; author: string; version: string;
    description: string; website: string; contactEmail: string; credits: string; tags: string; generativeAIUsed: boolean;
  };
  contentWarnings: ContentWarnings;
  story: { textSpeed: number; autoLinkType: string };
  nodeEditor: { ctrlEnterString: string; shiftEnterString: string };
  build: { splashScreens: SplashScreenEntry[]; startScene: string; buildType: string; minify: boolean; compressImages: boolean; imageQuality: number };
  display: { width: number; height: number; backgroundColor: string };
  modules: Record<string, boolean>;
  itch: { game: string; channel: string; version: string };
}

/** The content-warning groups and their flags, in the order the window shows them. */
export const CONTENT_WARNING_GROUPS = [
  { id: 'sexual', flags: ['sexualThemes', 'nudity', 'explicitSexualContent'] },
  { id: 'drugs', flags: ['alcoholUse', 'drugUse'] },
  { id: 'violence', flags: ['strongLanguage', 'graphicViolence', 'physicalAbuse', 'sexualAssaultReferences', 'stalking'] },
  { id: 'horror', flags: ['generalHorror', 'psychologicalHorror', 'bodyHorror', 'disturbingImagery', 'bloodAndGore'] },
  { id: 'superNatural', flags: ['supernaturalReferences'] },
  { id: 'mentalHealth', flags: ['selfHarmReferences', 'suicideReferences'] },
] as const;

type WarningGroup = (typeof CONTENT_WARNING_GROUPS)[number]['id'];

function noWarnings(): ContentWarnings {
  const groups = Object.fromEntries(CONTENT_WARNING_GROUPS.map((group) => [group.id, Object.fromEntries(group.flags.map((flag) => [flag, false]))]));
  return { matureThemes: false, ...groups } as unknown as ContentWarnings;
}

/** The text the node editor inserts, as the window shows and saves it when the key is absent. */
const awaitText = (command: string) => `\n[${command}()]\`\n`;

/** The copy shown before the project's values are loaded. */
export function initialWorkingCopy(projectName = '', projectId = ''): SettingsWorkingCopy {
  return {
    project: {
      name: projectName, id: projectId, korvelVersion: KORVEL_VERSION, icon: '', author: '', version: '0.0.1',
      description: '', website: '', contactEmail: '', credits: '', tags: '', generativeAIUsed: false,
    },
    contentWarnings: noWarnings(),
    story: { textSpeed: 30, autoLinkType: 'link' },
    nodeEditor: { ctrlEnterString: '\\n[AwaitClick()]\\n', shiftEnterString: '\\n[AwaitClickClear()]\\n' },
    build: { splashScreens: [], startScene: '', buildType: 'prod', minify: true, compressImages: true, imageQuality: 85 },
    display: { width: 1280, height: 720, backgroundColor: '#000000' },
    modules: Object.fromEntries(ENGINE_MODULES.map((module) => [module.id, module.defaultEnabled])),
    itch: { game: '', channel: 'web', version: '' },
  };
}

/** Reads one key with its default, as the project store's readProjectSettings does. */
export type SettingsReader = <T extends JsonValue>(key: string, fallback: T) => Promise<T>;

/** A reader over a record in memory. */
export function recordReader(settings: ProjectSettings): SettingsReader {
  return async (key, fallback) => {
    const value = settings[key];
    return (value === undefined || value === null ? fallback : value) as typeof fallback;
  };
}

// A value of the wrong kind in the file reads as the default, so the window never holds
// a text where a number or a switch belongs.
async function text(read: SettingsReader, key: string, fallback: string): Promise<string> {
  const value: JsonValue = await read<JsonValue>(key, fallback);
  return typeof value === 'string' ? value : typeof value === 'number' ? String(value) : fallback;
}

async function number(read: SettingsReader, key: string, fallback: number): Promise<number> {
  const value: JsonValue = await read<JsonValue>(key, fallback);
  const parsed = typeof value === 'number' ? value : typeof value === 'string' ? Number(value) : NaN;
  return Number.isFinite(parsed) ? parsed : fallback;
}

async function flag(read: SettingsReader, key: string, fallback: boolean): Promise<boolean> {
  const value: JsonValue = await read<JsonValue>(key, fallback);
  return typeof value === 'boolean' ? value : fallback;
}

function splashEntries(value: JsonValue): SplashScreenEntry[] {
  if (!Array.isArray(value)) return [];
  return value.filter((entry): entry is JsonValue & object => typeof entry === 'object' && entry !== null && !Array.isArray(entry))
    .map((entry) => ({ ...(entry as SplashScreenEntry) }));
}

/** The working copy of the project's settings, each field read with its default. */
export async function loadWorkingCopy(read: SettingsReader, projectName: string, projectId: string): Promise<SettingsWorkingCopy> {
  const copy = initialWorkingCopy(projectName, projectId);
  const p = copy.project;
  p.name = await text(read, 'name', projectName);
  p.icon = await text(read, 'project.icon', '');
  p.author = await text(read, 'project.author', '');
  p.korvelVersion = await text(read, 'project.korvelVersion', '');
  p.version = await text(read, 'project.version', '1.0.0');
  p.description = await text(read, 'project.description', '');
  p.website = await text(read, 'project.website', '');
  p.contactEmail = await text(read, 'project.contactEmail', '');
  p.credits = await text(read, 'project.credits', '');
  p.tags = await text(read, 'project.tags', '');
  p.generativeAIUsed = await flag(read, 'project.generativeAIUsed', false);

  const warnings = copy.contentWarnings;
  warnings.matureThemes = await flag(read, 'contentWarnings.matureThemes', false);
  for (const group of CONTENT_WARNING_GROUPS) {
    const flags = warnings[group.id] as Record<string, boolean>;
    for (const name of group.flags) flags[name] = await flag(read, `contentWarnings.${group.id}.${name}`, false);
  }

  copy.story.textSpeed = await number(read, 'story.textSpeed', 30);
  copy.story.autoLinkType = await text(read, 'story.autoLinkType', 'link');
  copy.nodeEditor.ctrlEnterString = await text(read, 'nodeEditor.ctrlEnterString', awaitText('AwaitClick'));
  copy.nodeEditor.shiftEnterString = await text(read, 'nodeEditor.shiftEnterString', awaitText('AwaitClickClear'));
  copy.display.width = await number(read, 'display.width', 1280);
  copy.display.height = await number(read, 'display.height', 720);
  copy.display.backgroundColor = await text(read, 'display.backgroundColor', '#000000');
  copy.build.splashScreens = splashEntries(await read<JsonValue>('build.splashScreens', []));
  copy.build.startScene = await text(read, 'build.startScene', '');
  copy.build.buildType = await text(read, 'build.buildType', 'prod');
  copy.build.minify = await flag(read, 'build.minify', true);
  copy.build.compressImages = await flag(read, 'build.compressImages', true);
  copy.build.imageQuality = await number(read, 'build.imageQuality', 85);
  copy.itch.game = await text(read, 'itch.game', '');
  copy.itch.channel = await text(read, 'itch.channel', 'web');
  copy.itch.version = await text(read, 'itch.version', '');
  for (const module of ENGINE_MODULES) copy.modules[module.id] = await flag(read, moduleSettingKey(module.id), module.defaultEnabled);
  return copy;
}

/** The keys one save writes. */
export function settingsToWrite(copy: SettingsWorkingCopy): ProjectSettings {
  const p = copy.project;
  const record: ProjectSettings = {
    name: p.name,
    'project.icon': p.icon,
    'project.author': p.author,
    'project.version': p.version,
    'project.korvelVersion': p.korvelVersion,
    'project.description': p.description,
    'project.website': p.website,
    'project.contactEmail': p.contactEmail,
    'project.credits': p.credits,
    'project.generativeAIUsed': p.generativeAIUsed,
    'project.tags': p.tags,
    'contentWarnings.matureThemes': copy.contentWarnings.matureThemes,
  };
  for (const group of CONTENT_WARNING_GROUPS) {
    const flags = copy.contentWarnings[group.id as WarningGroup] as Record<string, boolean>;
    for (const name of group.flags) record[`contentWarnings.${group.id}.${name}`] = flags[name];
  }
  Object.assign(record, {
    'story.textSpeed': copy.story.textSpeed,
    'story.autoLinkType': copy.story.autoLinkType,
    'nodeEditor.ctrlEnterString': copy.nodeEditor.ctrlEnterString,
    'nodeEditor.shiftEnterString': copy.nodeEditor.shiftEnterString,
    'display.width': copy.display.width,
    'display.height': copy.display.height,
    'display.backgroundColor': copy.display.backgroundColor,
    'build.startScene': copy.build.startScene,
    'build.buildType': copy.build.buildType,
    'build.minify': copy.build.minify,
    'build.compressImages': copy.build.compressImages,
    'build.imageQuality': copy.build.imageQuality,
    'build.splashScreens': copy.build.splashScreens.map((entry) => ({ ...entry })) as unknown as JsonValue,
    'itch.game': copy.itch.game,
    'itch.channel': copy.itch.channel,
    'itch.version': copy.itch.version,
  });
  for (const module of ENGINE_MODULES) record[moduleSettingKey(module.id)] = copy.modules[module.id] ?? module.defaultEnabled;
  return record;
}

export interface ResolutionPreset { label: string; value: string; width: number; height: number }

export const RESOLUTION_PRESETS: readonly ResolutionPreset[] = Object.freeze([
  { label: '1280×720 (HD)', value: '1280x720', width: 1280, height: 720 },
  { label: '1920×1080 (Full HD)', value: '1920x1080', width: 1920, height: 1080 },
  { label: '800×600', value: '800x600', width: 800, height: 600 },
  { label: '1024×576', value: '1024x576', width: 1024, height: 576 },
]);

export const CUSTOM_RESOLUTION = 'custom';
export const WIDTH_LIMITS = { min: 320, max: 3840 } as const;
export const HEIGHT_LIMITS = { min: 240, max: 2160 } as const;

/** The preset whose size this is, else "custom". */
export function resolutionChoiceOf(width: number, height: number): string {
  return RESOLUTION_PRESETS.find((preset) => preset.width === width && preset.height === height)?.value ?? CUSTOM_RESOLUTION;
}

/** A typed size kept inside its limits; text that is no number keeps the old value. */
export function clampSize(value: number, limits: { min: number; max: number }, previous: number): number {
  if (!Number.isFinite(value)) return previous;
  return Math.min(limits.max, Math.max(limits.min, Math.round(value)));
}

const MADE_BY_HUMANS_SCENE = 'made_by_humans_splash.kvsc';

/** The splash list once Generative AI is switched: on, it loses every made-by-humans scene. */
export function splashesForGenerativeAI(splashes: readonly SplashScreenEntry[], used: boolean): SplashScreenEntry[] {
  if (!used) return [...splashes];
  return splashes.filter((entry) => !(entry.path ?? '').endsWith(MADE_BY_HUMANS_SCENE));
}
