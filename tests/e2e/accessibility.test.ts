// axe-core over every window of the editor in the real page, in both themes, with no critical or
// serious fault: the hub, the project frame, the chapter (with a broken link), the node editor,
// the story preview, the 2D scene with one node of every type selected in turn, its own
// inspector, the animation panel, the scene's script and script graph, the character, the
// styles, fonts and variables windows, the image, font, text and audio viewers, the build
// window, every tab of the project settings and of the preferences, and the 3D scene with one
// node of every kind selected in turn. One page walks the whole road, and each state is checked
// in both themes by switching the theme on the open editor.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, fileTile, openFromFileBrowser, openProjectFromHub, seedBrowserProject } from './support/editorRoad';
import { FIXTURES_DIR, readProjectFolder, setJson, type ProjectFiles } from '../support/fixtureProject';
import { getFileDefault } from '../../editor/project/fileDefaults';
import { NODE_TYPES, type SceneFile, type SceneNode } from '../../editor/scene/sceneTypes';
import { NODE_DEFS3D, defaultProps3D } from '../../editor/scene3d/nodeDefs3D';
import type { Scene3DFile, SceneNode3D } from '../../editor/scene3d/scene3dTypes';
import { toneWav } from '../support/wav';

const AXE_SOURCE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const THEMES = ['dark', 'light'] as const;

interface Fault { rule: string; impact: string; targets: string[]; summary: string }
type ThemeFaults = Record<(typeof THEMES)[number], Fault[]>;
const NONE: ThemeFaults = { dark: [], light: [] };

declare const axe: {
  run(context: { include?: string[]; exclude: string[] }, options: object): Promise<{ violations: { id: string; impact: string | null; nodes: { target: string[]; failureSummary?: string }[] }[] }>;
};

/** The critical and serious faults axe finds in the page as it is now, within `within` when given. */
async function seriousFaults(page: Page, within?: string): Promise<Fault[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: AXE_SOURCE });
  // Animations and transitions are settled first, so that colours are read as they end: two
  // frames are drawn (a transition's classes come a frame before it starts), then none of them
  // runs any more and no element still waits to begin one, however late a loaded machine draws.
  await page.evaluate(() => new Promise<void>((drawn) => requestAnimationFrame(() => requestAnimationFrame(() => drawn()))));
  await page.waitForFunction(() => !document.querySelector('[class*="-enter-"], [class*="-leave-"]')
    && document.getAnimations().every((animation) => animation.playState !== 'running'
      || animation.effect?.getComputedTiming().endTime === Infinity));
  // The styles' previews and the story preview's words draw the author's own colours, which no
  // theme of the editor can make legible.
  const violations = await page.evaluate(async (include) => (await axe.run({ ...(include ? { include } : {}), exclude: ['.style-preview', '.preview-word'] }, { resultTypes: ['violations'] })).violations
    .filter((violation) => violation.impact === 'critical' || violation.impact === 'serious')
    .map((violation) => ({
      rule: violation.id,
      impact: violation.impact ?? '',
      targets: violation.nodes.slice(0, 5).map((node) => node.target.join(' ')),
      summary: violation.nodes[0]?.failureSummary?.split('\n').slice(0, 3).join(' ') ?? '',
    })), within ? [within] : undefined);
  return violations;
}

/** The faults of the page as it is now in each theme, switched on the open editor as the
 *  preferences switch it: every colour follows the root element's theme at once. */
async function faultsInBothThemes(page: Page, within?: string): Promise<ThemeFaults> {
  const found: ThemeFaults = { dark: [], light: [] };
  for (const theme of THEMES) {
    await page.evaluate((chosen) => document.documentElement.setAttribute('data-theme', chosen), theme);
    found[theme] = await seriousFaults(page, within);
  }
  return found;
}

/** The faults within `within` with each tab of a tab list chosen in turn, by the tab's name. */
async function faultsOfEveryTab(tabs: Locator, within: string): Promise<Record<string, ThemeFaults>> {
  const found: Record<string, ThemeFaults> = {};
  for (const tab of await tabs.all()) {
    await tab.click();
    await tab.and(tabs.page().locator('[aria-selected="true"]')).waitFor();
    found[(await tab.textContent())?.trim() ?? ''] = await faultsInBothThemes(tabs.page(), within);
  }
  return found;
}

const noFaultIn = (faults: Record<string, ThemeFaults>) => Object.fromEntries(Object.keys(faults).map((name) => [name, NONE]));

// The project: the narrative template, whose start node gains a link to a node that is not
// there, with a character, a scene holding one node of every type (taken from the scene
// fixtures, which give each its pictures) and the sub-scene it instances, a 3D scene holding
// one node of every kind, and a sound.
const PROJECT = 'Axe';
const SCENE = 'Every Node';
const readScene = (name: string) => JSON.parse(readFileSync(join(FIXTURES_DIR, 'scenes', name), 'utf8')) as SceneFile;
const subtree = (node: SceneNode): SceneNode[] => [node, ...node.children.flatMap(subtree)];
const fixtureNodes = [readScene('all-nodes.kvsc'), readScene('animators.kvsc')].flatMap((scene) => scene.root.children.flatMap(subtree));
const EVERY_TYPE: SceneNode[] = NODE_TYPES.map((type) => {
  const node = fixtureNodes.find((candidate) => candidate.type === type);
  if (!node) throw new Error(`accessibility: the scene fixtures hold no node of type ${type}`);
  return { ...node, children: [] };
});
const SCENE_3D = 'Every Kind';
const EVERY_KIND: SceneNode3D[] = NODE_DEFS3D.map(({ type }) => ({
  id: `${type}-0`, name: type, type, visible: true, x: 0, y: 0, z: 0,
  rotationX: 0, rotationY: 0, rotationZ: 0, scaleX: 1, scaleY: 1, scaleZ: 1, props: defaultProps3D(type), children: [],
}));
const ONE_PIXEL_PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==', 'base64');

function projectFiles(): ProjectFiles {
  const templateDir = fileURLToPath(new URL('../../project templates/basic_narrative', import.meta.url));
  const files = readProjectFolder(templateDir);
  // Without a registry the editor makes one from the folder, new files included.
  files.delete('file-metas.json');
  const json = (path: string) => JSON.parse(new TextDecoder().decode(files.get(path)!)) as Record<string, unknown>;
  setJson(files, 'project.json', { ...json('project.json'), name: PROJECT, 'modules.3d': true, 'modules.spine': true, 'modules.visualScripting': true });
  const chapterPath = 'assets/chapters/Example Narrative.kvcp';
  const chapter = json(chapterPath) as { nodes: { id: string; content: string; brokenLinks: string[] }[] };
  const start = chapter.nodes.find((node) => node.id === 'start')!;
  start.content += '[LinkOption(lost_room, Lost room)]';
  start.brokenLinks = ['lost_room'];
  setJson(files, chapterPath, chapter);
  files.set('assets/characters/Hero.kvch', new TextEncoder().encode(getFileDefault('character.kvch')!));
  files.set('assets/scenes/Hud Bar.kvsc', new TextEncoder().encode(getFileDefault('scene.kvsc')!));
  const scene = readScene('all-nodes.kvsc');
  scene.root.children = EVERY_TYPE;
  // One scene variable of each kind, so each kind's default field is drawn.
  (scene.root.props.sceneVars as unknown[]).push({ key: 'won', type: 'bool', default: false });
  scene.refImage = { path: 'assets/images/Reference.png' };
  setJson(files, `assets/scenes/${SCENE}.kvsc`, scene);
  const scene3d = JSON.parse(getFileDefault('scene.kv3d')!) as Scene3DFile;
  scene3d.root.children = EVERY_KIND;
  setJson(files, `assets/scenes/${SCENE_3D}.kv3d`, scene3d);
  const pictures = [scene.refImage, ...[scene.root, ...EVERY_TYPE].map((node) => node.props)].flatMap((props) => Object.values(props))
    .filter((value): value is string => typeof value === 'string' && /\.png$/i.test(value));
  for (const picture of pictures) files.set(picture, ONE_PIXEL_PNG);
  // A tenth of a second of silence.
  files.set('assets/audio/Chime.wav', new Uint8Array(toneWav(0.1, 8000, 0)));
  return files;
}

const site = useEditorSite({ webgl: true });
let page: Page;

beforeAll(async () => {
  page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  await seedBrowserProject(page, PROJECT, projectFiles());
  // The scene editor shows its reference bar, so the scene's reference picture is drawn too.
  await page.evaluate(() => localStorage.setItem('app_settings_scene_editor.show_ref_bar', 'true'));
  await page.reload();
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
});
afterAll(async () => {
  await page?.context().close();
});

const windowOf = (selector: string) => page.locator('.draggable-window', { has: page.locator(selector) });
async function closeWindowOf(selector: string): Promise<void> {
  await windowOf(selector).locator('.window-close').click();
  await page.locator(selector).waitFor({ state: 'detached' });
}

it('names the page\'s language once the UI language is known', async () => {
  expect(await page.evaluate(() => document.documentElement.lang)).toBe('en');
});

describe('no critical or serious fault in either theme', () => {
  it.each([
    ['the hub', async () => {
      await page.getByRole('tab', { name: 'Templates' }).click();
      await page.locator('[data-template="basic_narrative"]').waitFor();
    }],
    ['the hub\'s projects', async () => {
      await page.getByRole('tab', { name: 'My Projects' }).click();
      await page.locator(`[data-project-name="${PROJECT}"]`).waitFor();
    }],
    ['the hub\'s preferences', async () => {
      await page.locator('.hub-brand').click();
      await page.locator('.context-menu').getByText('Preferences', { exact: true }).click();
      await page.locator('.draggable-window .preferences').waitFor();
    }],
    ['the project frame', async () => {
      await closeWindowOf('.preferences');
      await openProjectFromHub(page, PROJECT);
      await page.locator('.fm-tree-row[data-path="assets"]').waitFor();
    }],
    ['the chapter, with a broken link', async () => {
      await openFromFileBrowser(page, 'assets/chapters', 'Example Narrative');
      await page.locator('.chapter-editor .graph-node[data-node-id="start"] .broken-badge').waitFor();
    }],
    ['the node editor', async () => {
      await page.locator('.chapter-editor .graph-node[data-node-id="start"]').focus();
      await page.keyboard.press('Enter');
      await page.locator('.node-editor .cm-content').waitFor();
    }],
    ['the story preview', async () => {
      await page.getByRole('button', { name: 'Play from this node' }).click();
      await page.getByText('Awaiting Click').waitFor();
    }],
    ['the scene', async () => {
      // Closing the preview stops the story and brings the node editor back.
      await closeWindowOf('.story-preview');
      await closeWindowOf('.node-editor');
      await closeWindowOf('.chapter-editor');
      await openFromFileBrowser(page, 'assets/scenes', SCENE);
      await page.locator('.scene-editor .canvas-stage').waitFor();
      for (const node of EVERY_TYPE) await page.locator(`.scene-editor .canvas-stage [data-wrapper-id="${node.id}"]`).waitFor({ state: 'attached' });
      await page.locator('.scene-editor .ref-image').waitFor({ state: 'attached' });
    }],
  ])('%s', async (_, reach) => {
    await reach();
    expect(await faultsInBothThemes(page)).toEqual(NONE);
  });

  it.each(EVERY_TYPE.map((node) => [node.type, node.id]))('the scene with its %s node selected', async (type, id) => {
    await page.locator(`.scene-editor .scene-tree .tree-row[data-node-id="${id}"]`).click();
    await page.locator('.scene-inspector-panel .type-badge', { hasText: new RegExp(`^${type}$`) }).waitFor();
    // Only the scene editor changes with the selection; the rest was checked with the scene.
    expect(await faultsInBothThemes(page, '.scene-editor')).toEqual(NONE);
  });

  // The tool windows are closed once checked, so that none hides the next one's colours.
  it.each<[string, () => Promise<void>, string?]>([
    ['the scene\'s own inspector', async () => {
      await page.locator('.scene-editor .scene-tree .root-row').click();
      await page.locator('.scene-editor .color-swatch').first().waitFor();
    }],
    ['the animation panel', async () => {
      const animator = EVERY_TYPE.find((node) => node.type === 'animator')!;
      await page.locator(`.scene-editor .scene-tree .tree-row[data-node-id="${animator.id}"]`).click();
      await page.locator('.scene-inspector-panel').getByRole('button', { name: 'Edit Animation' }).click();
      await page.locator('.animation-window .anim-toolbar').waitFor();
    }],
    ['the scene\'s script', async () => {
      await page.locator('.scene-editor .tool[title="Script editor"]').click();
      await page.locator('.scene-editor .scene-script-editor .cm-content').waitFor();
    }],
    ['the scene\'s script graph', async () => {
      await page.locator('.scene-editor').getByRole('button', { name: 'Visual script graph' }).click();
      await page.locator('.scene-editor .script-graph-editor').waitFor();
    }],
    ['the character', async () => {
      await openFromFileBrowser(page, 'assets/characters', 'Hero');
      await page.locator('.characters-manager').waitFor();
    }, '.characters-manager'],
    ['the styles', async () => {
      await chooseFromBrandMenu(page, 'Styles Manager');
      await page.locator('.styles-manager .style-card').first().waitFor();
    }],
    ['the style form', async () => {
      await page.locator('.styles-manager .add-style').click();
      await page.locator('.styles-manager .add-style').waitFor({ state: 'detached' });
    }, '.styles-manager'],
    ['the fonts', async () => {
      await chooseFromBrandMenu(page, 'Font Manager');
      await page.locator('.fonts-manager').waitFor();
    }, '.fonts-manager'],
    ['the variables', async () => {
      await chooseFromBrandMenu(page, 'Variables Manager');
      await page.locator('.variable-manager .mgr-card').first().waitFor();
    }],
    ['the variable form', async () => {
      await page.locator('.variable-manager .add-variable').click();
      await page.locator('.variable-manager .add-variable').waitFor({ state: 'detached' });
    }, '.variable-manager'],
    ['the build window', async () => {
      await chooseFromBrandMenu(page, 'Build');
      await page.locator('.draggable-window .build-panel').waitFor();
    }, '.build-panel'],
    // Each viewer on a file of its kind: the tiles double-clicked, a folder's then its file's.
    ...([
      ['the image viewer', 'assets/images', ['Reference'], '.image-picture'],
      ['the font viewer', 'assets/fonts', ['Mulish', 'Mulish-400'], '.font-body'],
      ['the text viewer', 'assets/fonts', ['Mulish', 'OFL'], '.text-body'],
      ['the audio viewer', 'assets/audio', ['Chime'], '.audio-wave'],
    ] as const).map(([name, folder, [first, ...inside], shown]): [string, () => Promise<void>, string] => [name, async () => {
      await openFromFileBrowser(page, folder, first);
      for (const tile of inside) await fileTile(page, tile).dblclick();
      await page.locator(`.viewer ${shown}`).waitFor();
    }, `.viewer:has(${shown})`]),
  ])('%s', async (_, reach, closes) => {
    await reach();
    const faults = await faultsInBothThemes(page);
    if (closes) await closeWindowOf(closes);
    expect(faults).toEqual(NONE);
  });

  it.each([
    ['the project settings', 'Project Settings', '.project-settings', '.settings-tab'],
    ['the preferences', 'Preferences', '.preferences', '.preferences-tab'],
  ])('every tab of %s', async (_, entry, root, tab) => {
    await chooseFromBrandMenu(page, entry);
    await page.locator(`.draggable-window ${root}`).waitFor();
    const faults = await faultsOfEveryTab(page.locator(`${root} ${tab}`), `.draggable-window:has(${root})`);
    await closeWindowOf(root);
    expect(faults).toEqual(noFaultIn(faults));
  });

  it('the 3D scene', async () => {
    await openFromFileBrowser(page, 'assets/scenes', SCENE_3D);
    await page.locator('.scene3d-editor .tree3d .root-row').waitFor();
    expect(await faultsInBothThemes(page)).toEqual(NONE);
  });

  it.each(EVERY_KIND.map((node) => [node.type, node.id]))('the 3D scene with its %s node selected', async (type, id) => {
    await page.locator(`.scene3d-editor .tree3d .tree-row[data-node-id="${id}"]`).click();
    await page.locator('.scene3d-editor .type-badge', { hasText: new RegExp(`^${type}$`) }).waitFor();
    expect(await faultsInBothThemes(page, '.scene3d-editor')).toEqual(NONE);
  });
});
