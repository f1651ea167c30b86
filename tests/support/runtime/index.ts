/**
 * The shared harness for game runtime tests.
 *
 * Filling the templates (until the build pipeline exists):
 *   TEMPLATE_TOKENS           the 20 token names; TOKEN_DEFAULTS their build defaults.
 *   fillTemplates(tokens)     every template under runtime/ filled, by game path
 *                             ("index.html", "managers/sceneManager.js", ...).
 *                             Values are the build's token texts; PROJECT_NAME,
 *                             APP_VERSION and KORVEL_VERSION are escaped where they land.
 *   bootTokens({start, splash, autoAdvance})
 *                             SPLASH_SCENES_STACK, FIRST_SCENE, SPLASH_AUTO_ADVANCE,
 *                             SCENE_LIST and SCENE_REGISTRY for a boot order.
 *
 * Emulation (happy-dom, faked time):
 *   vi.useFakeTimers() first, then loadRuntime({tokens, scripts, extraScripts, boot, folder,
 *   localStorage, beforeScripts, holdLoading}) runs the runtime files as classic scripts
 *   of one page (default CORE_SCRIPTS; PAGE_SCRIPTS is the page's order), then the extra
 *   scripts (scenes, stubs of managers not written yet), then main.js when boot is set. It returns
 *   { window, console, run(code), settle(), close(), done() }: run("Store") reads a page
 *   global, console records every console call, settle() waits for script and fetch loads
 *   from `folder`, done() fires DOMContentLoaded for a page held "loading".
 *   Advance time with vi.advanceTimersByTimeAsync(ms); animation frames are 16 ms timers.
 *
 * Scenes:
 *   compiledScene(sceneKey, {text, script}) gives the text of a scene file in the compiled
 *   shape (an object over sceneBase in window.scenes, registered with SceneManager); pass it
 *   in extraScripts or write it to "assets/scenes/<sceneKey>.js".
 *
 * Chromium:
 *   writeGameFolder({tokens, fixture, files}) writes a whole game to a temporary folder
 *   (fixture = a folder under tests/fixtures/runtime-game/); serve `dir` with serveFolder
 *   from tests/e2e/support/staticServer.ts and open it with launchBrowser.
 *
 * Runtime files that are not written yet are skipped (the page gets a 404 for them);
 * a test that needs one of their globals passes a stub in extraScripts.
 */
export {
  TEMPLATE_TOKENS, TOKEN_DEFAULTS, TEMPLATE_FILES, RUNTIME_DIR,
  fillTemplates, fillTemplateText, bootTokens, escapeHtml, escapeScriptString,
  type TemplateToken, type TokenValues, type BootOrder, type FilledTemplate,
} from './templateFiller';
export {
  loadRuntime, PAGE_SCRIPTS, CORE_SCRIPTS, PAGE_URL, PAGE_BODY,
  type RuntimeOptions, type RuntimeWindow, type ConsoleEntry,
} from './runtimeWindow';
export { writeGameFolder, FIXTURE_GAMES_DIR, type GameFolder, type GameFolderOptions } from './gameFolder';
export { compiledScene, type CompiledSceneOptions } from './compiledScene';
