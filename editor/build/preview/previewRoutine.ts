// The three ways the frame previews the project: Play, "Preview Current" and "Preview
// from Start". Each saves the open editors, validates the scenes, builds the web target
// in preview mode and plays the zip at the project's display size.
import { readSetting, type ProjectSettings } from '../../project/projectSettings';
import type { StorageBackend } from '../../project/backends';
import { buildGame } from '../pipeline';
import type { PreviewOptions } from './previewWindow';

export type PreviewKind = 'play' | 'current' | 'fromStart';

export interface SceneValidationError { name: string; error: string }

/** What the routine needs of the frame and its stores. */
export interface PreviewContext {
  backend: StorageBackend | null;
  projectName: string;
  settings: ProjectSettings;
  /** Path of the first open scene window, for "Preview Current". */
  firstOpenScenePath: readonly string[] | null;
  saveOpenEditors(): Promise<unknown>;
  validateAllScenes(): Promise<{ ok: boolean; errors: SceneValidationError[] }>;
  openBuildSettings(): void;
  play(zip: Blob, options: PreviewOptions): Promise<void>;
  t(key: string): string;
  warn(title: string, message: string): Promise<void>;
  error(title: string, message: string): Promise<void>;
  setBuilding(building: boolean): void;
}

function fileStem(path: readonly string[]): string {
  const last = path[path.length - 1] ?? '';
  const dot = last.lastIndexOf('.');
  return dot > 0 ? last.slice(0, dot) : last;
}

function displaySize(settings: ProjectSettings, key: string, fallback: number): number {
  const value = Number(readSetting(settings, key, fallback));
  return Number.isFinite(value) && value > 0 ? value : fallback;
}

/** The log line of the file that ended the build ("<file> - build failed: <error>"), so the dialog names it. */
function failedFileLine(errorLines: readonly string[], error: string): string | undefined {
  return error ? errorLines.find((line) => line.endsWith(` - build failed: ${error}`)) : undefined;
}

/** Runs one preview; every failure ends in a dialog, never in a rejection. */
export async function runPreview(kind: PreviewKind, ctx: PreviewContext): Promise<void> {
  if (!ctx.backend) return;
  let startSceneOverride: string | undefined;
  if (kind === 'current') {
    if (!ctx.firstOpenScenePath) {
      await ctx.warn(ctx.t('projectEditor.noStartSceneTitle'), 'Open a scene to preview it.');
      return;
    }
    startSceneOverride = fileStem(ctx.firstOpenScenePath);
  } else if (!String(readSetting(ctx.settings, 'build.startScene', '') ?? '')) {
    await ctx.warn(ctx.t('projectEditor.noStartSceneTitle'), ctx.t('projectEditor.noStartSceneMessage'));
    ctx.openBuildSettings();
    return;
  }
  ctx.setBuilding(true);
  try {
    await ctx.saveOpenEditors();
    const validation = await ctx.validateAllScenes();
    if (!validation.ok) {
      await ctx.error(ctx.t('projectEditor.sceneValidationFailedTitle'), validation.errors.map((e) => `${e.name}: ${e.error}`).join('\n'));
      return;
    }
    const title = ctx.projectName || 'Game';
    const errorLines: string[] = [];
    const result = await buildGame({
      onLog: (entry) => { if (entry.level === 'error') errorLines.push(entry.message); },
      targetId: 'html-basic',
      backend: ctx.backend,
      projectName: title,
      previewMode: true,
      includeSplashScreens: kind === 'fromStart',
      startSceneOverride,
    });
    if (!result.ok) throw new Error(failedFileLine(errorLines, result.error) ?? (result.error || 'Build failed'));
    await ctx.play(result.zipBlob, {
      title,
      width: displaySize(ctx.settings, 'display.width', 1024),
      height: displaySize(ctx.settings, 'display.height', 768),
    });
  } catch (e) {
    console.error('Preview failed:', e);
    await ctx.error(ctx.t('projectEditor.previewFailedTitle'), e instanceof Error ? e.message : String(e));
  } finally {
    ctx.setBuilding(false);
  }
}
