// The 2D scene window on the editor's real page, at two sizes: the production build of the
// editor (dist/) in headless Chromium, two projects imported from archives through the hub,
// each opened from the hub and its scene opened by a double-click in the file browser; then a
// key into a text's Content (back to back, and spaced as typed), a drag step, a pan frame, an
// undo and a click that selects, each through the browser's real mouse and keyboard and timed
// from its input to the end of the frame that shows it, in the scene of 3,000 nodes against the
// one of 100. Rounds alternate the sizes after one warm-up of each; medians.
//
//   node bench/editor_road/run.mjs [--runs N] [--steps N] [--ratios] [--short]
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { launchBenchChromium, repoRoot, startEditorPageServer, watchFailures } from '../benchBrowser.mjs';
import { exposeBenchInput } from '../benchInput.mjs';
import { benchArgs, twoSizeRounds } from '../benchRounds.mjs';
import { projectArchive, projectName, SCENE_FILE, TEXT_ID } from './roadProject.mjs';

/** roadSteps.ts as one script for the page, which the editor's page is given before its own. */
async function stepsScript() {
  const [bundle] = await build({
    root: repoRoot, configFile: false, logLevel: 'error', clearScreen: false,
    build: {
      write: false, minify: false,
      lib: { entry: fileURLToPath(new URL('./roadSteps.ts', import.meta.url)), formats: ['iife'], name: 'editorRoadSteps' },
    },
  });
  return bundle.output[0].code;
}

const hubReady = (page) => page.getByRole('tab', { name: 'My Projects' }).waitFor();

/** The brand menu's Close Project, back to the hub. */
async function closeProject(page) {
  await page.locator('.frame-brand').click();
  await page.locator('.context-menu').getByText('Close Project', { exact: true }).click();
  await page.locator('.project-hub').waitFor();
}

/** Imports the project of `count` nodes through the hub's Import (its file chooser), which opens it; then back to the hub. */
async function importProject(page, count) {
  await page.setInputFiles('[data-hub-import]', { name: `${projectName(count)}.korvel`, mimeType: 'application/octet-stream', buffer: await projectArchive(count) });
  await page.locator('.project-editor').waitFor();
  await closeProject(page);
}

/**
 * One round at `count` nodes: the project opened from the hub, the scene's folder chosen in the
 * file browser and the scene opened by a double-click, the steps, then the window closed with
 * its edits discarded (so every round starts from the same scene) and the project closed.
 */
async function round(page, count, steps) {
  await page.locator(`[data-project-name="${projectName(count)}"]`).click();
  await page.locator('.project-editor').waitFor();
  if (await page.locator('.frame-file-browser-button').isVisible()) await page.locator('.frame-file-browser-button').click();
  await page.locator('.fm-tree-row[data-path="assets/scenes"]').click();
  await page.locator('.fm-tile', { has: page.locator('.fm-tile-name', { hasText: SCENE_FILE }) }).waitFor();
  const opened = await page.evaluate(([name, n]) => window.editorRoad.openScene(name, n), [SCENE_FILE, count]);
  const times = await page.evaluate(([id, s]) => window.editorRoad.measureSceneWindow(id, s), [TEXT_ID, steps]);
  await page.locator('.draggable-window .window-close').click();
  const question = page.getByRole('dialog', { name: 'Unsaved Scene Changes' });
  await question.getByRole('button', { name: 'Discard' }).click();
  await page.locator('.scene-editor').waitFor({ state: 'detached' });
  await closeProject(page);
  return { ...opened, ...times };
}

export async function main(args) {
  const { runs, steps, ratiosOnly, short } = benchArgs(args, 'editorRoad', { runs: 3, steps: 30 }, { runs: 1, steps: 2 }, { steps: 2 });
  const [small, large] = short ? [10, 100] : [100, 3000];
  const script = await stepsScript();
  const server = await startEditorPageServer();
  let browser;
  try {
    browser = await launchBenchChromium();
    const context = await browser.newContext({ viewport: { width: 1400, height: 900 } });
    await context.addInitScript({ content: script });
    const page = await context.newPage();
    const failures = watchFailures(page);
    await exposeBenchInput(page);
    try {
      await page.goto(server.url);
      await hubReady(page);
      for (const count of [small, large]) await importProject(page, count);
    } catch (error) {
      throw new Error(`editorRoad: the hub did not import the projects (${error.message.split('\n')[0]}); ${failures.slice(0, 5).join('; ') || 'every request was answered'}`, { cause: error });
    }
    // A step that fails in the page comes back as Playwright's message ("page.evaluate: ..."); said
    // again as this benchmark's error, bench/run.mjs shows it as the folder's last error line.
    const measured = await twoSizeRounds(runs, small, large, (count) => round(page, count, steps).catch((error) => {
      throw new Error(`editorRoad: a round at ${count} nodes failed: ${error.message.split('\n')[0]}`, { cause: error });
    }), !short);
    const rows = [
      ['inspector key', 'key', 1.5], ['typed key', 'typed', 1.5], ['drag step', 'drag', 1.5], ['pan frame', 'pan', 2], ['undo', 'undo', 1.5], ['select', 'select', 1.5],
    ];
    if (!ratiosOnly) {
      console.log(`editorRoad: ${small} and ${large} nodes, ${runs} round(s) of ${steps} steps${short ? '' : ' after one warm-up'}`);
      for (const [name, key] of [...rows, ['open, shown', 'shown'], ['open, all drawn', 'open']]) {
        console.log(`${name.padEnd(16)} ${measured(small, key).toFixed(1).padStart(8)} ms at ${small}   ${measured(large, key).toFixed(1).padStart(8)} ms at ${large}`);
      }
    }
    for (const [name, key, goal] of rows) {
      console.log(`editor road: ${name}, ${large} nodes / ${small}: ${(measured(large, key) / measured(small, key)).toFixed(2)} (goal <= ${goal})`);
    }
  } finally {
    await browser?.close();
    await server.close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
