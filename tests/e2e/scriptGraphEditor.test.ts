// The script graph editor in Chromium over the real scene store: the palette, wiring,
// literals, groups, keys, prompts and Compile, as an author uses them.
import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

interface GraphShape {
  nodes: { id: string; data: { nodeType: string; label: string; literals: Record<string, string> } }[];
  edges: { source: string; sourceHandle: string; target: string; targetHandle: string }[];
  groups: { name: string; nodeIds: string[] }[];
}

const graphOf = (page: Page) => page.evaluate(() => {
  const { store } = (window as unknown as { scriptGraphTest: { store: { sceneRoot: { props: { scriptGraph: unknown } } } } }).scriptGraphTest;
  return JSON.parse(JSON.stringify(store.sceneRoot.props.scriptGraph)) as GraphShape;
});
const storeValue = <T>(page: Page, key: string) => page.evaluate((name) => {
  const { store } = (window as unknown as { scriptGraphTest: { store: Record<string, unknown> } }).scriptGraphTest;
  return JSON.parse(JSON.stringify(store[name])) as T;
}, key);

const menuEntry = (page: Page, label: string) => page.locator(`.context-menu-item:has(> .context-menu-label:text-is("${label}"))`);

/** Chooses a menu entry and waits until the menu has faded out and no longer covers the canvas. */
async function choose(page: Page, label: string): Promise<void> {
  await menuEntry(page, label).click();
  await page.locator('.context-menu').waitFor({ state: 'detached' });
}

/** Answers the open prompt; `closes` tells whether the answer should be taken. */
async function answer(page: Page, text: string, button: 'OK' | 'Cancel' = 'OK', closes = true): Promise<void> {
  await page.locator('.dialog-input').fill(text);
  await page.locator('.dialog').getByRole('button', { name: button }).click();
  if (closes) await page.locator('.dialog-backdrop').waitFor({ state: 'detached' });
}

async function addFromPalette(page: Page, x: number, y: number, category: string, label: string): Promise<void> {
  await page.mouse.click(x, y, { button: 'right' });
  await menuEntry(page, category).hover();
  await choose(page, label);
}

async function centre(page: Page, selector: string): Promise<{ x: number; y: number }> {
  const box = await page.locator(selector).first().boundingBox();
  if (!box) throw new Error(`nothing drawn for ${selector}`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function drag(page: Page, from: { x: number; y: number }, to: { x: number; y: number }, modifier?: 'Control'): Promise<void> {
  if (modifier) await page.keyboard.down(modifier);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
  await page.mouse.move(to.x, to.y, { steps: 4 });
  await page.mouse.up();
  if (modifier) await page.keyboard.up(modifier);
}

const port = (type: string, handle: string) => `[data-node-type="${type}"] [data-handle="${handle}"]`;

describe('the script graph editor', () => {
  const session = useTestPages();
  let page: Page;

  beforeEach(async () => {
    page = await session.open('scriptGraph');
  });

  it('builds, wires, groups and compiles a graph, every edit landing in the scene', async () => {
    expect(await page.getByText('Right-click the canvas to add your first node.').count()).toBe(1);
    await addFromPalette(page, 150, 150, 'Functions', 'On Enter');
    await addFromPalette(page, 450, 150, 'Flow', 'Wait');
    expect(await page.locator('.sg-hint').count()).toBe(0);
    expect(await storeValue(page, 'isDirty')).toBe(true);

    await drag(page, await centre(page, port('onEnter', 'exec-out-out')), await centre(page, port('wait', 'exec-in')));
    const seconds = page.locator('[data-node-type="wait"] input[data-port="seconds"]');
    await seconds.fill('1.55');
    // Backspace in a literal field edits the text; it deletes no node.
    await seconds.press('Backspace');
    await seconds.press('Tab');

    let graph = await graphOf(page);
    expect(graph.nodes.map((node) => node.data.nodeType)).toEqual(['onEnter', 'wait']);
    expect(graph.edges).toMatchObject([{ source: graph.nodes[0].id, sourceHandle: 'exec-out-out', target: graph.nodes[1].id, targetHandle: 'exec-in' }]);
    expect(graph.nodes[1].data.literals).toEqual({ seconds: '1.5' });

    // A data wire dropped on an exec port shows the invalid state and connects nothing.
    await addFromPalette(page, 150, 400, 'Math', 'PI');
    const from = await centre(page, port('mathPi', 'data-out-result'));
    const onto = await centre(page, port('wait', 'exec-in'));
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(onto.x, onto.y, { steps: 5 });
    await expect.poll(() => page.locator('.sg-wire-drawn.invalid').count()).toBe(1);
    await page.mouse.up();
    expect((await graphOf(page)).edges).toHaveLength(1);

    // Ctrl held: a box that groups the two wired nodes.
    await drag(page, { x: 40, y: 100 }, { x: 700, y: 260 }, 'Control');
    graph = await graphOf(page);
    expect(graph.groups).toHaveLength(1);
    expect(graph.groups[0]).toMatchObject({ name: 'Group Name', nodeIds: [graph.nodes[0].id, graph.nodes[1].id] });

    const logged: string[] = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.getByTitle('Compile (test)').click();
    await expect.poll(() => logged).toContain('// On Enter\nasync onEnter() {\n\tawait delay(1.5 * 1000);\n},\n');

    // Delete on the canvas removes the selected node and its wires.
    await page.locator('[data-node-type="mathPi"] .sg-node-frame').click();
    await page.keyboard.press('Delete');
    graph = await graphOf(page);
    expect(graph.nodes.map((node) => node.data.nodeType)).toEqual(['onEnter', 'wait']);
  });

  it('names custom functions through the prompt and refuses bad names with their messages', async () => {
    await addFromPalette(page, 300, 200, 'Functions', 'Custom Function');
    for (const [name, message] of [
      ['GiveItem', 'No spaces, the first character must be a letter and lowercase.'],
      ['give item', 'No spaces, the first character must be a letter and lowercase.'],
      ['', 'Enter a function name.'],
    ]) {
      await answer(page, name, 'OK', false);
      expect(await page.locator('.dialog').getByText(message).count()).toBe(1);
    }
    await answer(page, 'giveItem');
    await expect.poll(async () => (await graphOf(page)).nodes.map((node) => node.data.label)).toEqual(['giveItem']);

    await addFromPalette(page, 300, 400, 'Functions', 'Custom Function');
    await answer(page, 'giveItem', 'OK', false);
    expect(await page.locator('.dialog').getByText('A function with that name already exists.').count()).toBe(1);
    await page.locator('.dialog').getByRole('button', { name: 'Cancel' }).click();
    await page.locator('.dialog-backdrop').waitFor({ state: 'detached' });
    expect((await graphOf(page)).nodes).toHaveLength(1);

    // Its argument stepper asks for a name and gives the function an output per argument.
    await page.locator('[data-node-type="customFunction"] .sg-stepper button', { hasText: '+' }).click();
    await answer(page, 'amount');
    expect(await page.locator('[data-node-type="customFunction"] .sg-stepper').textContent()).toContain('1 args');
    expect(await page.locator('[data-node-type="customFunction"] [data-handle^="data-out-arg-"]').count()).toBe(1);
  });

  it('zooms by a bounded step on Ctrl+wheel, fits the view and keeps the view in the store when left', async () => {
    await addFromPalette(page, 300, 200, 'Flow', 'Wait');
    const zoom = page.locator('.sg-zoom');
    await page.mouse.move(400, 300);
    await page.keyboard.down('Control');
    await page.mouse.wheel(0, 100);
    await page.keyboard.up('Control');
    await expect.poll(() => zoom.textContent()).toBe('90%');
    for (let i = 0; i < 30; i++) await page.mouse.wheel(0, 100);
    await expect.poll(() => zoom.textContent()).toBe('10%');
    await page.getByTitle('Fit view').click();
    expect(await zoom.textContent()).toBe('150%');
    await page.getByTitle('Zoom out').click();
    expect(await zoom.textContent()).toBe('125%');
    await page.evaluate(() => { (window as unknown as { scriptGraphTest: { store: { showScriptGraph: boolean } } }).scriptGraphTest.store.showScriptGraph = false; });
    expect((await storeValue<{ zoom: number }>(page, 'scriptGraphView')).zoom).toBeCloseTo(1.25, 6);
    await page.evaluate(() => { (window as unknown as { scriptGraphTest: { store: { showScriptGraph: boolean } } }).scriptGraphTest.store.showScriptGraph = true; });
    expect(await page.locator('.sg-zoom').textContent()).toBe('125%');
  });

  it('picks a scene element and an action for it, and duplicates the pair with its wire', async () => {
    await addFromPalette(page, 150, 200, 'Scene', 'Get Scene Node');
    await addFromPalette(page, 500, 200, 'Scene', 'Set Scene Node Property');
    await page.locator('[data-node-type="getSceneNode"] .sg-pick').click();
    await choose(page, 'OK Button · button');
    expect(await page.locator('[data-node-type="getSceneNode"] .sg-badge').textContent()).toBe('button');
    const action = page.locator('[data-node-type="setSceneNodeProperty"] .sg-pick');
    expect(await action.isDisabled()).toBe(true);
    await drag(page, await centre(page, port('getSceneNode', 'data-out-target')), await centre(page, port('setSceneNodeProperty', 'data-in-target')));
    expect(await page.locator('[data-node-type="setSceneNodeProperty"] .sg-target-text').textContent()).toBe('OK Button');
    await action.click();
    await choose(page, 'Set State');
    await page.locator('[data-node-type="setSceneNodeProperty"] .sg-pick', { hasText: 'Select state…' }).click();
    await choose(page, 'pressed');

    await page.locator('[data-node-type="getSceneNode"] .sg-node-label').click();
    await page.locator('[data-node-type="setSceneNodeProperty"] .sg-node-label').click({ modifiers: ['Shift'] });
    await page.locator('[data-node-type="setSceneNodeProperty"] .sg-node-label').click({ button: 'right' });
    await choose(page, 'Duplicate Nodes');
    const graph = await graphOf(page);
    expect(graph.nodes.map((node) => node.data.nodeType)).toEqual(['getSceneNode', 'setSceneNodeProperty', 'getSceneNode', 'setSceneNodeProperty']);
    expect(graph.edges.map((edge) => [edge.source, edge.target])).toEqual([[graph.nodes[0].id, graph.nodes[1].id], [graph.nodes[2].id, graph.nodes[3].id]]);
    expect(graph.nodes[3].data).toMatchObject({ action: 'setState', stateName: 'pressed' });
  });
});
