// What each node type compiles to, category by category.
import { describe, expect, it } from 'vitest';
import { checkSceneScriptSyntax } from '../../scene/script/sceneScriptSyntax';
import { compileScriptGraph } from './compileScriptGraph';
import { enterBody, expressionForm, statementForm } from '../testing/compileFixtures';
import { enterChain, graphBuilder } from '../testing/graphBuilder';
import type { ScriptGraphNodeData } from '../graph/scriptGraphTypes';

type Row = [type: string, data: Partial<ScriptGraphNodeData>, expected: string];
type DataRow = [type: string, output: string, data: Partial<ScriptGraphNodeData>, expected: string];
const lit = (literals: Record<string, string>) => ({ literals });

function statementTable(name: string, rows: Row[]) {
  describe(name, () => {
    it.each(rows)('%s', (type, data, expected) => {
      expect(statementForm(type, data)).toBe(expected);
      expect(checkSceneScriptSyntax(compileScriptGraph(enterChain((g) => [g.node(type, data)])))).toBeNull();
    });
  });
}

function expressionTable(name: string, rows: DataRow[]) {
  describe(name, () => {
    it.each(rows)('%s.%s', (type, output, data, expected) => {
      expect(expressionForm(type, output, data)).toBe(expected);
    });
  });
}

statementTable('flow statements', [
  ['wait', lit({ seconds: '1.5' }), 'await delay(1.5 * 1000);'],
  ['wait', lit({ seconds: 'abc' }), 'await delay(undefined * 1000);'],
  ['return', lit({ returnValue: '7' }), 'return "7";'],
  ['return', {}, 'return undefined;'],
]);

statementTable('variable statements', [
  ['setStoreVar', { varName: 'gold', ...lit({ value: '5' }) }, 'Store.Set("gold", "5");'],
  ['setSceneVar', { varName: 'door open', ...lit({ value: 'yes' }) }, 'this.setLocalVar("door open", "yes");'],
  ['setScriptVar', { varName: 'count', ...lit({ value: '1' }) }, 'this.count = "1";'],
  ['setStoreVar', {}, '// Set Store Variable: no variable chosen'],
  ['setScriptVar', { varName: 'onExit' }, '// Set Script Variable: "onExit" cannot be used: The scene already uses that name.'],
  ['setScriptVar', { varName: 'a b' }, '// Set Script Variable: "a b" cannot be used: No spaces, must start with a letter or underscore.'],
]);

statementTable('action statements', [
  ['playMusic', lit({ key: 'theme' }), 'AudioManager.PlayMusic("theme");'],
  ['switchScene', lit({ name: 'Main Menu' }), 'await SceneManager.SwitchScene("Main Menu");'],
  ['setCharacter', lit({ key: 'pibbo', variant: 'drawing' }),
    'await this.onSetCharacter?.({ name: "SetCharacter", args: ["pibbo"], kwargs: { variant: "drawing" } });'],
  ['showNextStartScene', {}, 'SceneManager.ShowNextStartScene();'],
  ['attachScene', lit({ name: 'hud', target: '#slot' }), 'await SceneManager.AttachScene("hud", "#slot");'],
  ['detachScene', lit({ name: 'hud' }), 'SceneManager.DetachScene("hud");'],
  ['loadScene', lit({ name: 'cave' }), 'SceneManager.LoadScene("cave");'],
]);

statementTable('array statements', [
  ['arrayAdd', lit({ value: 'x' }), 'undefined?.push("x");'],
  ['arrayInsertAt', lit({ index: '1', value: 'x' }), 'undefined?.splice(1, 0, "x");'],
  ['arrayRemoveAt', lit({ index: '2' }), 'undefined?.splice(2, 1);'],
  ['arrayRemoveValue', lit({ value: 'x' }), 'if (undefined) {\n\tconst i$1 = undefined.indexOf("x");\n\tif (i$1 > -1) undefined.splice(i$1, 1);\n}'],
  ['arrayClear', {}, 'if (undefined) undefined.length = 0;'],
  ['arraySetAt', lit({ index: '0', value: 'x' }), 'if (undefined) undefined[0] = "x";'],
  ['arraySort', {}, 'undefined?.sort();'],
  ['arrayReverse', {}, 'undefined?.reverse();'],
]);

statementTable('dictionary statements', [
  ['dictSet', lit({ key: 'k', value: 'v' }), 'if (undefined) undefined["k"] = "v";'],
  ['dictRemoveKey', lit({ key: 'k' }), 'if (undefined) delete undefined["k"];'],
  ['dictClear', {}, 'if (undefined) { for (const k$1 of Object.keys(undefined)) delete undefined[k$1]; }'],
]);

statementTable('application, save and asset statements', [
  ['appQuit', {}, 'Application.Quit();'],
  ['appRestart', {}, 'Application.Restart();'],
  ['appEnterFullscreen', {}, 'Application.EnterFullscreen();'],
  ['appExitFullscreen', {}, 'Application.ExitFullscreen();'],
  ['appToggleFullscreen', {}, 'Application.ToggleFullscreen();'],
  ['appOpenUrl', lit({ url: 'https://example.org' }), 'Application.OpenURL("https://example.org");'],
  ['saveGame', lit({ slot: '2' }), 'SaveManager.Save(2);'],
  ['loadGame', lit({ slot: '2' }), 'SaveManager.Load(2);'],
  ['setGameSetting', lit({ key: 'lang', value: 'fr' }), 'SaveManager.SetGameSettings("lang", "fr");'],
  ['assetsRegister', lit({ name: 'n', kind: 'image' }), 'Assets.Register("n", "image", undefined);'],
  ['assetsLoadFile', lit({ key: 'intro', kind: 'chapter' }), 'await Assets.LoadFile("intro", "chapter");'],
  ['assetsLoadFileFromUrl', lit({ url: 'a.json' }), 'await Assets.LodeFileFromURL("a.json");'],
]);

statementTable('audio statements', [
  ['audioStopMusic', lit({ fade: '2' }), 'AudioManager.StopMusic(2);'],
  ['audioPlayAmbient', lit({ name: 'rain', fade: '1' }), 'AudioManager.PlayAmbient("rain", 1);'],
  ['audioStopAmbient', {}, 'AudioManager.StopAmbient(undefined);'],
  ['audioPlaySfx', lit({ name: 'click' }), 'await AudioManager.PlaySFX("click");'],
  ['audioPlayVoice', lit({ name: 'hello' }), 'await AudioManager.PlayVoice("hello");'],
  ['audioSetMasterVolume', lit({ value: '0.5' }), 'AudioManager.SetMasterVolume(0.5);'],
  ['audioSetMusicVolume', lit({ value: '0.5' }), 'AudioManager.SetMusicVolume(0.5);'],
  ['audioSetSfxVolume', lit({ value: '0.5' }), 'AudioManager.SetSfxVolume(0.5);'],
  ['audioSetAmbientVolume', lit({ value: '0.5' }), 'AudioManager.SetAmbientVolume(0.5);'],
  ['audioSetVoiceVolume', lit({ value: '0.5' }), 'AudioManager.SetVoiceVolume(0.5);'],
  ['audioSaveSettings', {}, 'AudioManager.SaveSettings();'],
]);

statementTable('reveal and utility statements', [
  ['revealNode', lit({ nodeId: 'start' }), 'Revealer.RevealNode("start");'],
  ['startRevealChapterByPath', lit({ path: 'a.kvcp' }), 'await Revealer.StartRevealChapterByPath("a.kvcp");'],
  ['startRevealChapterById', lit({ id: 'intro' }), 'await Revealer.StartRevealChapterByID("intro");'],
  ['pauseReveal', {}, 'Revealer.Pause();'],
  ['unpauseReveal', {}, 'Revealer.Unpause();'],
  ['utilLog', lit({ message: 'hi' }), 'log("hi");'],
  ['utilLog', { logType: 'logWarning', ...lit({ message: 'careful' }) }, 'logWarning("careful");'],
  ['utilLog', { logType: 'logError' }, 'logError(undefined);'],
  ['registerRevealEvent', { eventName: '' }, ''],
]);

expressionTable('variables, actions and scene', [
  ['getStoreVar', 'value', { varName: 'gold' }, 'Store.Get("gold")'],
  ['getSceneVar', 'value', { varName: 'door' }, 'this.getLocalVar("door")'],
  ['getScriptVar', 'value', { varName: 'count' }, 'this.count'],
  ['getScriptVar', 'value', { varName: 'dom' }, 'undefined'],
  ['getStoreVar', 'value', {}, 'undefined'],
  ['getScene', 'result', lit({ name: 'cave' }), 'SceneManager.GetScene("cave")'],
  ['getCurrentScene', 'result', {}, 'SceneManager.GetCurrentScene()'],
  ['getSceneNode', 'target', { targetId: 'btn-ok' }, 'this.dom.btn_ok'],
  ['getSceneNode', 'target', { targetId: '__root__' }, 'this.dom.root'],
  ['getSceneNode', 'target', { targetId: '9lives' }, 'this.dom["9lives"]'],
  ['getSceneNode', 'target', {}, 'undefined'],
]);

expressionTable('math', [
  ...['abs', 'ceil', 'floor', 'round', 'trunc', 'sign', 'sqrt', 'cbrt', 'exp', 'log', 'log2', 'log10', 'sin', 'cos', 'tan',
    'asin', 'acos', 'atan', 'sinh', 'cosh', 'tanh'].map((fn): DataRow =>
    [`math${fn[0].toUpperCase()}${fn.slice(1)}`, 'result', lit({ x: '-2.5' }), `Math.${fn}(-2.5)`]),
  ['mathMin', 'result', lit({ a: '1', b: '2' }), 'Math.min(1, 2)'],
  ['mathMax', 'result', lit({ a: '1' }), 'Math.max(1, undefined)'],
  ['mathPow', 'result', lit({ base: '2', exp: '10' }), 'Math.pow(2, 10)'],
  ['mathHypot', 'result', lit({ a: '3', b: '4' }), 'Math.hypot(3, 4)'],
  ['mathAtan2', 'result', lit({ y: '1', x: '0' }), 'Math.atan2(1, 0)'],
  ['mathRandom', 'result', {}, 'Math.random()'],
  ['mathPi', 'result', {}, 'Math.PI'],
  ['mathE', 'result', {}, 'Math.E'],
  ['mathSqrt2', 'result', {}, 'Math.SQRT2'],
  ['mathAbs', 'result', lit({ x: ' ' }), 'Math.abs(undefined)'],
  ['mathAbs', 'result', lit({ x: '1e3' }), 'Math.abs(1000)'],
]);

expressionTable('logic', [
  ['logicEquals', 'result', lit({ a: '1', b: '1' }), '("1" === "1")'],
  ['logicNotEquals', 'result', lit({ a: 'x' }), '("x" !== undefined)'],
  ['logicGreaterThan', 'result', lit({ a: '2', b: '1' }), '(2 > 1)'],
  ['logicGreaterThanOrEqual', 'result', lit({ a: '2', b: '1' }), '(2 >= 1)'],
  ['logicLessThan', 'result', lit({ a: '2', b: '1' }), '(2 < 1)'],
  ['logicLessThanOrEqual', 'result', lit({ a: '2', b: '1' }), '(2 <= 1)'],
  ['logicIsNull', 'result', {}, '(undefined == null)'],
  ['logicIsNotNull', 'result', lit({ x: '0' }), '("0" != null)'],
  ['logicNull', 'result', {}, 'null'],
]);

expressionTable('arrays', [
  ['arrayEmpty', 'result', {}, '[]'],
  ['arrayMake', 'result', lit({ value1: 'a', value2: 'b' }), '["a", "b"]'],
  ['arrayGet', 'value', lit({ index: '0' }), 'undefined?.[0]'],
  ['arrayLength', 'length', {}, '(undefined?.length ?? 0)'],
  ['arrayIndexOf', 'index', lit({ value: 'a' }), '(undefined?.indexOf("a") ?? -1)'],
  ['arrayContains', 'result', lit({ value: 'a' }), '(undefined?.includes("a") ?? false)'],
  ['arrayFind', 'result', lit({ key: 'id', value: 'x' }), 'undefined?.find((item$1) => item$1?.["id"] === "x")'],
  ['arraySlice', 'result', lit({ start: '1', end: '3' }), 'undefined?.slice(1, 3)'],
  ['arrayConcat', 'result', {}, 'undefined?.concat(undefined)'],
  ['arrayJoin', 'result', lit({ separator: ', ' }), 'undefined?.join(", ")'],
]);

expressionTable('dictionaries', [
  ['dictEmpty', 'result', {}, '{}'],
  ['dictMake', 'result', lit({ key1: 'a', value1: '1', key2: 'b', value2: '2' }), '{ ["a"]: "1", ["b"]: "2" }'],
  ['dictGet', 'value', lit({ key: 'k' }), 'undefined?.["k"]'],
  ['dictHasKey', 'result', lit({ key: 'k' }), '(undefined?.hasOwnProperty("k") ?? false)'],
  ['dictSize', 'size', {}, '(undefined ? Object.keys(undefined).length : 0)'],
  ['dictKeys', 'result', {}, '(undefined ? Object.keys(undefined) : [])'],
  ['dictValues', 'result', {}, '(undefined ? Object.values(undefined) : [])'],
  ['dictMerge', 'result', {}, '{ ...undefined, ...undefined }'],
]);

expressionTable('application, input, save, assets, audio and reveal values', [
  ['appVersion', 'result', {}, 'appVersion'],
  ['appIsFullscreen', 'result', {}, 'Application.IsFullscreen()'],
  ['appGetPlatform', 'result', {}, 'Application.GetPlatform()'],
  ['inputIsKeyDown', 'result', lit({ code: 'Space' }), 'InputManager.IsKeyDown("Space")'],
  ['inputIsGamepadButtonDown', 'result', lit({ gamepadIndex: '0', button: 'a' }), 'InputManager.IsGamepadButtonDown(0, "a")'],
  ['saveExists', 'result', lit({ slot: '1' }), 'SaveManager.Exists(1)'],
  ['getSlotInfo', 'result', lit({ slot: '1' }), 'SaveManager.GetSlotInfo(1)'],
  ['getGameSetting', 'result', lit({ key: 'lang', default: 'en' }), 'SaveManager.GetGameSettings("lang", "en")'],
  ['assetsGet', 'result', lit({ key: 'hero', kind: 'image' }), 'Assets.Get("hero", "image")'],
  ['assetsGetAll', 'result', lit({ kind: 'audio' }), 'Assets.GetAll("audio")'],
  ['assetsGetImage', 'result', lit({ name: 'hero' }), 'Assets.GetImage("hero")'],
  ['assetsGetAudio', 'result', lit({ name: 'rain' }), 'Assets.GetAudio("rain")'],
  ['assetsGetVideo', 'result', lit({ name: 'intro' }), 'Assets.GetVideo("intro")'],
  ['assetsGetModel', 'result', lit({ name: 'ship' }), 'Assets.GetModel("ship")'],
  ['assetsGetCharacter', 'result', lit({ key: 'pibbo' }), 'Assets.GetCharacter("pibbo")'],
  ['assetsGetVariant', 'result', lit({ key: 'pibbo', variant: 'drawing' }), 'Assets.GetVariant("pibbo", "drawing")'],
  ['assetsGetChapter', 'result', lit({ key: 'intro' }), 'Assets.GetChapter("intro")'],
  ['audioGetMasterVolume', 'result', {}, 'AudioManager.GetMasterVolume()'],
  ['audioGetMusicVolume', 'result', {}, 'AudioManager.GetMusicVolume()'],
  ['audioGetSfxVolume', 'result', {}, 'AudioManager.GetSfxVolume()'],
  ['audioGetAmbientVolume', 'result', {}, 'AudioManager.GetAmbientVolume()'],
  ['audioGetVoiceVolume', 'result', {}, 'AudioManager.GetVoiceVolume()'],
  ['isRevealPaused', 'result', {}, 'Revealer.IsPaused()'],
  ['tokenise', 'result', lit({ source: 'Hello <b>you</b>' }), 'Revealer.Tokenise("Hello <b>you</b>")'],
]);

describe('literals', () => {
  it.each([
    ['a quote and a line break in a string', 'say "hi"\nnow', '"say \\"hi\\"\\nnow"'],
    ['a line separator in a string', 'a\u2028b', '"a\\u2028b"'],
  ])('%s', (_name, text, expected) => {
    expect(expressionForm('arrayMake', 'result', lit({ value1: text }))).toBe(`[${expected}, undefined]`);
  });

  it.each([['true', 'true'], ['false', 'false'], ['yes', 'undefined'], ['', 'undefined']])('a boolean literal %j is %s', (text, expected) => {
    expect(expressionForm('logicEquals', 'result', {
      dataIn: [{ id: 'a', label: 'a', dataType: 'boolean', allowLiteral: true }], literals: { a: text },
    })).toBe(`(${expected} === undefined)`);
  });

  it('ignores a literal on an input that does not take one', () => {
    expect(expressionForm('arrayLength', 'length', lit({ array: '[1]' }))).toBe('(undefined?.length ?? 0)');
  });
});

describe('Set Scene Node Property', () => {
  function setProperty(data: Partial<ScriptGraphNodeData>, wireTarget = true): string {
    const g = graphBuilder();
    const enter = g.node('onEnter');
    const set = g.node('setSceneNodeProperty', data);
    g.exec(enter, set);
    g.exec(set, g.node('appQuit'));
    if (wireTarget) g.data(g.node('getSceneNode', { targetId: 'clip-1' }), 'target', set, 'target');
    const text = compileScriptGraph(g.graph);
    expect(checkSceneScriptSyntax(text)).toBeNull();
    return enterBody(text).replace(/(^|\n)Application\.Quit\(\);$/, '');
  }

  it.each([
    ['hide', {}, 'this.dom.clip_1.hide();'],
    ['toggleVisibility', {}, 'this.dom.clip_1.toggleVisibility();'],
    ['replaceChildren', {}, 'this.dom.clip_1.replaceChildren();'],
    ['setState', { stateName: 'open' }, 'this.dom.clip_1.setState("open");'],
    ['setState', { stateName: 'open', await: true }, 'await this.dom.clip_1.setState("open");'],
    ['play', { actionArg: 'intro' }, 'this.dom.clip_1.play("intro");'],
    ['restart', {}, 'this.dom.clip_1.restart();'],
    ['stop', {}, 'this.dom.clip_1.stop();'],
    ['burst', { actionArg: '12' }, 'this.dom.clip_1.burst(12);'],
    ['burst', {}, 'this.dom.clip_1.burst();'],
    ['playVideo', {}, 'this.dom.clip_1.play();'],
    ['pauseVideo', {}, 'this.dom.clip_1.pause();'],
    ['setCurrentTime', { actionArg: '3' }, 'this.dom.clip_1.currentTime = 3;'],
    ['setVolume', { actionArg: '0.5' }, 'this.dom.clip_1.volume = 0.5;'],
    ['setVolume', { actionArg: 'loud' }, '// Set Scene Node Property: Set Volume needs a number, not "loud"'],
    ['setVolume', {}, '// Set Scene Node Property: Set Volume needs a number'],
    ['mute', {}, 'this.dom.clip_1.muted = true;'],
    ['unmute', {}, 'this.dom.clip_1.muted = false;'],
    ['setValue', { actionArg: '4' }, 'this.dom.clip_1.value = "4";'],
    ['focus', {}, 'this.dom.clip_1.focus();'],
    ['click', {}, 'this.dom.clip_1.click();'],
    ['disable', {}, 'this.dom.clip_1.disabled = true;'],
    ['enable', {}, 'this.dom.clip_1.disabled = false;'],
    ['setSrc', { actionArg: 'assets/images/a.png' }, 'this.dom.clip_1.src = "assets/images/a.png";'],
    ['setText', { actionArg: 'Hello "you"' }, 'this.dom.clip_1.textContent = "Hello \\"you\\"";'],
    ['setText', {}, 'this.dom.clip_1.textContent = "";'],
    ['alert(1); x', {}, ''],
  ])('%s %j', (action, data, expected) => {
    expect(setProperty({ action, ...data })).toBe(expected);
  });

  it('does nothing but go on without a target or an action', () => {
    expect(setProperty({ action: 'hide' }, false)).toBe('');
    expect(setProperty({ action: '' })).toBe('');
  });

  it('takes a wired argument as it is', () => {
    const g = graphBuilder();
    const set = g.node('setSceneNodeProperty', { action: 'setVolume' });
    g.exec(g.node('onEnter'), set);
    g.data(g.node('getSceneNode', { targetId: 'v' }), 'target', set, 'target');
    g.data(g.node('audioGetMusicVolume'), 'result', set, 'actionArg');
    expect(enterBody(compileScriptGraph(g.graph))).toBe('this.dom.v.volume = AudioManager.GetMusicVolume();');
  });
});
