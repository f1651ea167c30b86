// The script graph through the real editor page (dist/): a project with visual scripting on,
// its scene opened from the file browser, the graph built from the canvas toolbar's toggle,
// compiled to the console, saved with the scene and seen again after the scene is reopened.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { openFromFileBrowser, openProjectFromHub, readProjectFile, seedBrowserProject } from './support/editorRoad';
import { getFileDefault } from '../../editor/project/fileDefaults';

const site = useEditorSite();


const encode = (text: string) => new TextEncoder().encode(text);

async function openEditor(project: string, visualScripting: boolean): Promise<{ page: Page; errors: string[] }> {
  const page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  await seedBrowserProject(page, project, new Map([
    ['project.json', encode(JSON.stringify({ name: project, 'modules.visualScripting': visualScripting }))],
    ['file-metas.json', encode(JSON.stringify({
      version: 1,
      assets: { '40000000-0000-4000-8000-000000000001': { path: 'assets/scenes/Intro.kvsc', type: 'scene', copyToBuild: true, props: {} } },
    }))],
    ['styles.json', encode('[]')],
    ['variables.json', encode('{}')],
    ['assets/scenes/Intro.kvsc', encode(getFileDefault('scene.kvsc')!)],
  ]));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).click();
  await openProjectFromHub(page, project);
  return { page, errors };
}

async function openScene(page: Page): Promise<void> {
  await openFromFileBrowser(page, 'assets/scenes', 'Intro');
  await page.locator('.scene-editor').waitFor();
}

const savedGraph = async (page: Page) => JSON.parse(await readProjectFile(page, 'Graph Game', 'assets/scenes/Intro.kvsc')).root.props.scriptGraph;

const menuEntry = (page: Page, label: string) => page.locator(`.context-menu-item:has(> .context-menu-label:text-is("${label}"))`);

async function addFromPalette(page: Page, at: { x: number; y: number }, category: string, label: string): Promise<void> {
  await page.mouse.click(at.x, at.y, { button: 'right' });
  await menuEntry(page, category).hover();
  await menuEntry(page, label).click();
  await page.locator('.context-menu').waitFor({ state: 'detached' });
}

async function centre(page: Page, selector: string): Promise<{ x: number; y: number }> {
  const box = (await page.locator(selector).first().boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }): Promise<void> {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await page.mouse.up();
}

const port = (type: string, handle: string) => `.script-graph-editor [data-node-type="${type}"] [data-handle="${handle}"]`;
const GRAPH_TOGGLE = '.canvas-toolbar [title="Visual script graph"]';
const EXPECTED = '// On Start\nasync onStart() {\n\tAudioManager.PlayMusic("theme");\n},\n';

describe('the script graph in the scene editor', () => {
  it('builds a graph from the canvas toolbar, compiles it, saves it with the scene and shows it again on reopening', async () => {
    const { page, errors } = await openEditor('Graph Game', true);
    await openScene(page);
    await page.locator(GRAPH_TOGGLE).click();
    const canvas = page.locator('.script-graph-editor .sg-canvas');
    await canvas.waitFor();
    const box = (await canvas.boundingBox())!;
    const at = (x: number, y: number) => ({ x: box.x + x, y: box.y + y });
    // Looking at the graph of a scene that has none changes nothing.
    expect(await page.locator('.canvas-toolbar .tool.save.dirty').count()).toBe(0);

    await addFromPalette(page, at(150, 120), 'Functions', 'On Start');
    await addFromPalette(page, at(450, 120), 'Actions', 'Play Music');
    await addFromPalette(page, at(450, 320), 'Flow', 'Wait');
    await drag(page, await centre(page, port('onStart', 'exec-out-out')), await centre(page, port('playMusic', 'exec-in')));
    const key = page.locator('.script-graph-editor [data-node-type="playMusic"] input[data-port="key"]');
    await key.fill('theme');
    await key.press('Enter');

    // Ctrl held: a box around the first two nodes groups them.
    await page.keyboard.down('Control');
    await drag(page, at(30, 60), at(620, 200));
    await page.keyboard.up('Control');
    expect(await page.locator('.script-graph-editor .sg-group').count()).toBe(1);

    const logged: string[] = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.getByTitle('Compile (test)').click();
    await expect.poll(() => logged).toContain(EXPECTED);

    expect(await page.locator('.canvas-toolbar .tool.save.dirty').count()).toBe(1);
    await page.locator('.canvas-toolbar .tool.save').click();
    await expect.poll(async () => (await savedGraph(page))?.nodes?.length).toBe(3);
    const saved = await savedGraph(page);
    expect(saved.nodes.map((node: { data: { nodeType: string } }) => node.data.nodeType)).toEqual(['onStart', 'playMusic', 'wait']);
    expect(saved.nodes[1].data.literals).toEqual({ key: 'theme' });
    expect(saved.edges).toHaveLength(1);
    expect(saved.groups[0].nodeIds).toEqual([saved.nodes[0].id, saved.nodes[1].id]);

    // Closing the window and opening the scene again shows the same graph.
    await page.locator('.draggable-window:has(.scene-editor) .window-close').click();
    await page.locator('.scene-editor').waitFor({ state: 'detached' });
    await openScene(page);
    if (!(await canvas.isVisible())) await page.locator(GRAPH_TOGGLE).click();
    await canvas.waitFor();
    // The graph shows the scene as it is read from its file, which may come after the graph's canvas.
    await expect.poll(() => page.locator('.script-graph-editor .sg-node').evaluateAll((nodes) => nodes.map((node) => node.getAttribute('data-node-type')))).toEqual(['onStart', 'playMusic', 'wait']);
    await expect.poll(() => page.locator('.script-graph-editor .sg-edge').count()).toBe(1);
    expect(await page.locator('.script-graph-editor [data-node-type="playMusic"] input[data-port="key"]').inputValue()).toBe('theme');
    logged.length = 0;
    await page.getByTitle('Compile (test)').click();
    await expect.poll(() => logged).toContain(EXPECTED);
    expect(errors).toEqual([]);
  });

  it('offers no graph toggle while the project leaves visual scripting off', async () => {
    const { page } = await openEditor('Plain Game', false);
    await openScene(page);
    await page.locator('.canvas-toolbar').waitFor();
    expect(await page.locator(GRAPH_TOGGLE).count()).toBe(0);
  });
});
