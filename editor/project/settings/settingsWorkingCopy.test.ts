import { describe, expect, it } from 'vitest';
import { createSettingsDraft } from './settingsDraft';
import {
  clampSize, HEIGHT_LIMITS, loadWorkingCopy, recordReader, resolutionChoiceOf, settingsToWrite, splashesForGenerativeAI, WIDTH_LIMITS,
} from './settingsWorkingCopy';
import { addKorvelSplash, addSceneSplash, moveSplash, removeSplash, setSplashPath, setSplashSeconds } from './splashList';

const load = (settings: Record<string, unknown>) => loadWorkingCopy(recordReader(settings as never), 'Folder Name', 'abcd1234');

describe('loading the working copy', () => {
  it('reads every field with its default, the name from the store, and the node-editor texts in the window\'s form', async () => {
    const copy = await load({});
    expect(copy.project).toMatchObject({ name: 'Folder Name', id: 'abcd1234', version: '1.0.0', korvelVersion: '', generativeAIUsed: false });
    expect(copy.nodeEditor.ctrlEnterString).toBe('\n[AwaitClick()]`\n');
    expect(copy.nodeEditor.shiftEnterString).toBe('\n[AwaitClickClear()]`\n');
    expect(copy.display).toEqual({ width: 1280, height: 720, backgroundColor: '#000000' });
    expect(copy.modules).toEqual({ narrative: true, '3d': false, visualScripting: false, spine: false });
    expect(copy.itch).toEqual({ game: '', channel: 'web', version: '' });
  });

  it('takes the project\'s values and writes them back under the same keys, unknown keys aside', async () => {
    const settings = {
      name: 'Tale', 'project.author': 'Jane', 'contentWarnings.horror.bodyHorror': true, 'contentWarnings.superNatural.supernaturalReferences': true,
      'display.width': 1000, 'display.height': 500, 'modules.spine': true, 'build.startScene': 'Intro', 'story.textSpeed': 45,
      'build.splashScreens': [{ builtin: 'korvel', autoAdvanceSeconds: 4 }, { path: 'assets/scenes/Logo.kvsc' }], 'itch.channel': 'html5',
      'nodeEditor.ctrlEnterString': '\\n[Wait()]', 'project.generativeAIUsed': true, 'project.korvelVersion': '0.8.6', 'unknown.key': 1,
    };
    const written = settingsToWrite(await load(settings));
    const { 'unknown.key': _unknown, ...known } = settings;
    expect(written).toMatchObject(known);
    expect(Object.keys(written)).toHaveLength(50);
    expect(written).toMatchObject({ 'project.version': '1.0.0', 'contentWarnings.mentalHealth.suicideReferences': false, 'modules.narrative': true });
  });

  it('reads a value of the wrong kind as the default', async () => {
    const copy = await load({ 'display.width': 'wide', 'display.height': '900', 'build.minify': 'yes', 'build.splashScreens': 'none', name: 7 });
    expect([copy.display.width, copy.display.height, copy.build.minify, copy.build.splashScreens, copy.project.name]).toEqual([1280, 900, true, [], '7']);
  });
});

describe('change tracking', () => {
  it('counts no change before or during loading, and any change after it', async () => {
    const draft = createSettingsDraft();
    draft.copy.display.width = 800;
    expect(draft.unsaved.value).toBe(false);
    draft.load(await load({ 'modules.spine': true }));
    expect(draft.unsaved.value).toBe(false);
    expect(draft.copy.display.width).toBe(1280);
    draft.copy.build.startScene = 'Intro';
    expect(draft.unsaved.value).toBe(true);
  });

  it('stays unsaved when the copy changed while a save was written', async () => {
    const draft = createSettingsDraft();
    draft.load(await load({}));
    draft.copy.modules.spine = true;
    const clean = draft.mark();
    draft.saved(clean);
    expect(draft.unsaved.value).toBe(false);
    draft.copy.project.author = 'Jane';
    const during = draft.mark();
    draft.copy.project.author = 'Jan';
    draft.saved(during);
    expect(draft.unsaved.value).toBe(true);
  });
});

describe('the display size', () => {
  it.each([
    [1280, 720, '1280x720'], [1920, 1080, '1920x1080'], [800, 600, '800x600'], [1024, 576, '1024x576'], [1000, 500, 'custom'], [720, 1280, 'custom'],
  ])('%i by %i is the choice %s', (width, height, choice) => {
    expect(resolutionChoiceOf(width, height)).toBe(choice);
  });

  it('keeps typed sizes inside their limits', () => {
    expect([clampSize(100, WIDTH_LIMITS, 1280), clampSize(5000, WIDTH_LIMITS, 1280), clampSize(NaN, HEIGHT_LIMITS, 720), clampSize(599.6, HEIGHT_LIMITS, 720)]).toEqual([320, 3840, 720, 600]);
  });
});

describe('the splash list', () => {
  const list = [{ builtin: 'korvel' as const, autoAdvanceSeconds: 4 }, { path: 'assets/splash/made_by_humans_splash.kvsc' }, { path: 'assets/scenes/Logo.kvsc', autoAdvanceSeconds: 2 }];

  it('loses the made-by-humans scenes when Generative AI is switched on, and keeps them when off', () => {
    expect(splashesForGenerativeAI(list, true)).toEqual([list[0], list[2]]);
    expect(splashesForGenerativeAI(list, false)).toEqual(list);
  });

  it('adds, moves, removes and edits entries without changing the ones it was given', () => {
    const frozen = Object.freeze(list.map((entry) => Object.freeze({ ...entry })));
    expect(addSceneSplash(frozen).at(-1)).toEqual({ path: '' });
    expect(addKorvelSplash([])).toEqual([{ builtin: 'korvel', autoAdvanceSeconds: 4 }]);
    expect(moveSplash(frozen, 0, 1).map((entry) => entry.path ?? entry.builtin)).toEqual([list[1].path, 'korvel', list[2].path]);
    expect(moveSplash(frozen, 2, 1)).toEqual(list);
    expect(removeSplash(frozen, 1)).toEqual([list[0], list[2]]);
    expect(setSplashPath(frozen, 1, 'assets/scenes/B.kvsc')[1]).toEqual({ path: 'assets/scenes/B.kvsc' });
    expect(setSplashSeconds(frozen, 2, 0)[2]).toEqual({ path: 'assets/scenes/Logo.kvsc' });
    expect(setSplashSeconds(frozen, 1, 5)[1]).toEqual({ path: list[1].path, autoAdvanceSeconds: 5 });
  });
});
