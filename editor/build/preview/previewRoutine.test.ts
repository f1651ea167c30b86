import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { BuildOptions, BuildResult } from '../buildTypes';
import type { StorageBackend } from '../../project/backends/storageBackend';

const buildCalls: BuildOptions[] = [];
let buildResult: BuildResult = { ok: true, zipBlob: new Blob(['zip']) };
let buildErrorLines: string[] = [];
vi.mock('../pipeline/buildGame', () => ({
  buildGame: async (options: BuildOptions) => {
    buildCalls.push(options);
    for (const message of buildErrorLines) options.onLog?.({ level: 'error', message, time: 0 });
    return buildResult;
  },
}));
const { runPreview } = await import('./previewRoutine');
type Context = Parameters<typeof runPreview>[1];

function context(overrides: Partial<Context> = {}) {
  const events: string[] = [];
  const ctx: Context = {
    backend: {} as StorageBackend,
    projectName: 'Quest',
    settings: { 'build.startScene': 'Main Menu', 'display.width': 800, 'display.height': 450 },
    firstOpenScenePath: ['assets', 'scenes', 'Act 1.2.kvsc'],
    saveOpenEditors: async () => { events.push('save'); },
    validateAllScenes: async () => { events.push('validate'); return { ok: true, errors: [] }; },
    openBuildSettings: () => { events.push('settings'); },
    play: async (_zip, options) => { events.push(`play ${options.title} ${options.width}x${options.height}`); },
    t: (key) => key,
    warn: async (title, message) => { events.push(`warn ${title}: ${message}`); },
    error: async (title, message) => { events.push(`error ${title}: ${message}`); },
    setBuilding: (building) => { events.push(building ? 'building' : 'idle'); },
    ...overrides,
  };
  return { ctx, events };
}

beforeEach(() => {
  buildCalls.length = 0;
  buildResult = { ok: true, zipBlob: new Blob(['zip']) };
  buildErrorLines = [];
});

describe('the three ways to preview', () => {
  it.each([
    ['play', false, undefined],
    ['current', false, 'Act 1.2'],
    ['fromStart', true, undefined],
  ] as const)('%s builds with splash %s and override %s, then plays at the display size', async (kind, splash, override) => {
    const { ctx, events } = context();
    await runPreview(kind, ctx);
    expect(buildCalls).toHaveLength(1);
    expect(buildCalls[0]).toMatchObject({ targetId: 'html-basic', previewMode: true, includeSplashScreens: splash, startSceneOverride: override, projectName: 'Quest' });
    expect(events).toEqual(['building', 'save', 'validate', 'play Quest 800x450', 'idle']);
  });

  it('asks for a start scene before Play and opens the build settings', async () => {
    const { ctx, events } = context({ settings: {} });
    await runPreview('play', ctx);
    expect(events).toEqual(['warn projectEditor.noStartSceneTitle: projectEditor.noStartSceneMessage', 'settings']);
    expect(buildCalls).toHaveLength(0);
  });

  it('asks for an open scene before Preview Current, even with a start scene set', async () => {
    const { ctx, events } = context({ firstOpenScenePath: null });
    await runPreview('current', ctx);
    expect(events).toEqual(['warn projectEditor.noStartSceneTitle: Open a scene to preview it.']);
  });

  it('stops at failed scene validation with one line per scene', async () => {
    const { ctx, events } = context({
      validateAllScenes: async () => ({ ok: false, errors: [{ name: 'Intro', error: 'Unexpected token' }, { name: 'Menu', error: 'x' }] }),
    });
    await runPreview('play', ctx);
    expect(events).toEqual(['building', 'save', 'error projectEditor.sceneValidationFailedTitle: Intro: Unexpected token\nMenu: x', 'idle']);
    expect(buildCalls).toHaveLength(0);
  });

  it('shows a failed build in the preview dialog and clears the building flag after it', async () => {
    buildResult = { ok: false, error: 'Start scene "x" not found among compiled scenes.' };
    const { ctx, events } = context({ projectName: '' });
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await runPreview('play', ctx);
    expect(buildCalls[0].projectName).toBe('Game');
    expect(events.slice(-2)).toEqual(['error projectEditor.previewFailedTitle: Start scene "x" not found among compiled scenes.', 'idle']);
  });

  it.each([
    ['a scene that is not valid JSON', 'not valid JSON: Unexpected end of JSON input',
      ['Intro.kvsc - build failed: not valid JSON: Unexpected end of JSON input'], 'Intro.kvsc - build failed: not valid JSON: Unexpected end of JSON input'],
    ['a failure of no one file', 'No start scene configured', ['Build failed: No start scene configured'], 'No start scene configured'],
  ])('names the file that ended the build: %s', async (_what, error, lines, shown) => {
    buildResult = { ok: false, error };
    buildErrorLines = lines;
    const { ctx, events } = context();
    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await runPreview('play', ctx);
    expect(events.slice(-2)).toEqual([`error projectEditor.previewFailedTitle: ${shown}`, 'idle']);
  });

  it('does nothing without an open project', async () => {
    const { ctx, events } = context({ backend: null });
    await runPreview('play', ctx);
    expect(events).toEqual([]);
  });
});
