// The 2D scene editor through the real editor page (dist/): a Basic Template project in
// browser storage, its main menu opened from the file browser and edited by the author's
// road: the context menu, the inspector, the canvas, the tree, the keys, save, undo,
// reload, discard, and a game that shows the edit.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { addFromContextMenu, openFromFileBrowser, readProjectFile, seedBrowserProject, createTemplateProject } from './support/editorRoad';

const site = useEditorSite({ webgl: true });

async function newBasicProject(name: string): Promise<{ page: Page; errors: string[] }> {
  const page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await createTemplateProject(page, 'basic_template', name);
  return { page, errors };
}

async function openSceneFile(page: Page, folder: string, name: string): Promise<void> {
  await openFromFileBrowser(page, folder, name);
  await page.locator('.scene-editor').waitFor();
}

const readFile = readProjectFile;
const addFromMenu = addFromContextMenu;

const wrapperLeft = (page: Page, name: string) => page.evaluate((name) => {
  const row = [...document.querySelectorAll('.scene-tree .tree-row')].find((r) => r.querySelector('.name')?.textContent === name);
  const id = row?.getAttribute('data-node-id') ?? '';
  const wrapper = document.querySelector<HTMLElement>(`.canvas-stage [data-wrapper-id="${id}"]`);
  return wrapper ? [wrapper.style.left, wrapper.style.top] : null;
}, name);
const treeNames = (page: Page) => page.locator('.scene-tree .tree-row .name').allTextContents();

describe('the scene editor', () => {
  it('takes the author from opening a scene through edits, keys, save, undo, reload and discard', async () => {
    const { page, errors } = await newBasicProject('Menu Game');
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await page.locator('.canvas-stage [data-wrapper-id="tex-title0001"]').waitFor();
    // The root holds seven children, so a new container comes at 40 + 7 × 20; its own children at 40, 60, 80.
    await addFromMenu(page, '.scene-tree .root-row', 'Container');
    await expect(wrapperLeft(page, 'container')).resolves.toEqual(['180px', '180px']);
    for (let i = 0; i < 3; i++) await addFromMenu(page, '.scene-tree .tree-row[data-node-id^="con-"]', 'Text');
    await expect(treeNames(page).then((names) => names.slice(-4))).resolves.toEqual(['container', 'text', 'text 1', 'text 2']);
    await expect(wrapperLeft(page, 'text')).resolves.toEqual(['40px', '40px']);
    await expect(wrapperLeft(page, 'text 1')).resolves.toEqual(['60px', '60px']);
    await expect(wrapperLeft(page, 'text 2')).resolves.toEqual(['80px', '80px']);

    // The inspector edits the selected text node; the canvas follows.
    await page.locator('.scene-tree .tree-row', { hasText: /^text$/ }).click();
    const inspector = page.locator('.scene-editor .side').last();
    const content = inspector.locator('.insp-row', { hasText: 'Content' }).locator('textarea');
    await content.fill('Welcome, author');
    const textId = await page.locator('.scene-tree .tree-row.selected').getAttribute('data-node-id');
    await expect(page.locator(`.canvas-stage .scene-node-${textId}`).innerText()).resolves.toBe('Welcome, author');
    const width = inspector.locator('.insp-row', { hasText: 'Size' }).locator('input').first();
    await width.fill('250');
    await width.press('Enter');
    await expect.poll(() => page.evaluate((id) => document.querySelector<HTMLElement>(`[data-wrapper-id="${id}"]`)!.style.width, textId)).toBe('250px');
    // Delete and Backspace typed into a field edit the text, never the scene.
    await content.focus();
    await page.keyboard.press('End');
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Delete');
    await expect(content.inputValue()).resolves.toBe('Welcome, autho');
    await expect(page.locator(`.scene-tree .tree-row[data-node-id="${textId}"]`).count()).resolves.toBe(1);
    await content.fill('Welcome, author');

    // An event handler that the script lacks is added to it, and the script view opens on it.
    const events = inspector.locator('.insp-group-header', { hasText: 'Events' });
    if ((await events.getAttribute('aria-expanded')) !== 'true') await events.click();
    await inspector.getByRole('button', { name: '+ Add Event' }).click();
    await inspector.locator('.handler-field input').fill('onWelcome');
    await inspector.getByRole('button', { name: 'Add onWelcome() to scene code' }).click();
    await page.locator('.scene-editor .cm-content').waitFor();
    await expect(page.locator('.scene-editor .cm-content').innerText()).resolves.toContain('onWelcome');
    await page.locator('.scene-canvas .tool', { hasText: '{ }' }).click();
    await page.locator('.canvas-stage').waitFor();

    // A drag on the canvas moves the selected node by the pointer's distance over the zoom.
    const zoom = await page.evaluate(() => new DOMMatrix(getComputedStyle(document.querySelector('.canvas-stage')!).transform).a);
    const handle = page.locator('.canvas-stage [data-wrapper-id] .canvas-node').last();
    const box = (await handle.boundingBox())!;
    await page.mouse.move(box.x + box.width - 20, box.y + box.height - 10);
    await page.mouse.down();
    await page.mouse.move(box.x + box.width - 20 + 100 * zoom, box.y + box.height - 10 + 50 * zoom, { steps: 5 });
    await page.mouse.up();
    const moved = (await wrapperLeft(page, 'text 2'))!.map((v) => Math.round(parseFloat(v)));
    expect(moved).toEqual([180, 130]);

    // Reordering in the tree: "text 2" dropped on the upper part of "Title" goes above it.
    const title = page.locator('.scene-tree .tree-row', { hasText: 'Title' });
    await page.locator('.scene-tree .tree-row', { hasText: 'text 2' }).dragTo(title, { targetPosition: { x: 20, y: 2 } });
    await expect(treeNames(page).then((names) => names.slice(0, 2))).resolves.toEqual(['text 2', 'Title']);

    // Ctrl+D copies the selected node right after itself; Delete removes it again.
    await page.locator('.scene-tree .tree-row', { hasText: 'text 2' }).click();
    await page.keyboard.press('Control+d');
    await expect(treeNames(page).then((names) => names.slice(0, 3))).resolves.toEqual(['text 2', 'text 2 1', 'Title']);
    await page.keyboard.press('Delete');
    await expect(treeNames(page).then((names) => names.slice(0, 2))).resolves.toEqual(['text 2', 'Title']);

    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => !document.querySelector('.scene-canvas .tool.save.dirty'));
    const saved = await readFile(page, 'Menu Game', 'assets/scenes/Main Menu.kvsc');
    expect(saved.startsWith('{\n  "version": 1,')).toBe(true);
    const root = JSON.parse(saved).root;
    expect(JSON.stringify(root)).toContain('Welcome, author');
    expect(root.props.script).toContain('onWelcome');
    // Moved out of the container at (180, 180) onto the stage, it keeps its place on the canvas.
    expect(root.children[0]).toMatchObject({ name: 'text 2', type: 'text' });
    expect([Math.round(root.children[0].x), Math.round(root.children[0].y)]).toEqual([360, 310]);
    expect(root.children.map((n: { name: string }) => n.name)).not.toContain('text 2 1');

    // Ctrl+Z takes back the last step (steps are taken once edits pause for half a second).
    await page.waitForTimeout(700);
    await page.locator('.scene-tree .tree-row', { hasText: 'text 1' }).click();
    await page.keyboard.press('Delete');
    await expect(treeNames(page)).resolves.not.toContain('text 1');
    await page.waitForTimeout(700);
    await page.keyboard.press('Control+z');
    await expect(treeNames(page)).resolves.toContain('text 1');

    // A reload brings back the unsaved scene; Discard drops it and the file shows again.
    await page.locator('.scene-tree .tree-row', { hasText: 'text 1' }).click();
    await page.keyboard.press('Delete');
    await page.waitForTimeout(300);
    await page.reload();
    await page.locator('.scene-editor').waitFor();
    await page.locator('.scene-tree .tree-row').first().waitFor();
    await expect(treeNames(page)).resolves.not.toContain('text 1');
    await expect.poll(() => page.locator('.scene-canvas .tool.save.dirty').count()).toBe(1);
    await page.locator('.window-close').first().click();
    await page.getByRole('button', { name: 'Discard' }).click();
    await page.locator('.scene-editor').waitFor({ state: 'detached' });
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-tree .tree-row').first().waitFor();
    // That first row is the root's, shown at once; the file's nodes come once it is read.
    await expect.poll(() => treeNames(page)).toContain('text 1');

    // Play builds the saved project and the game shows the edited text.
    const popup = page.context().waitForEvent('page').catch(() => null);
    await page.getByRole('button', { name: 'Play', exact: true }).click();
    const game = await Promise.race([
      popup,
      page.locator('iframe.preview-frame-iframe').waitFor().then(() => null),
    ]);
    const frame = game ?? page.frameLocator('iframe.preview-frame-iframe').locator('body');
    await expect.poll(() => frame.locator('#scene-container').innerText().catch(() => '')).toContain('Welcome, author');
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('takes no edit while the scene is being read in, and takes edits once it is in', async () => {
    const { page, errors } = await newBasicProject('Slow Read Game');
    // The scene file's bytes arrive only when the test lets them.
    await page.evaluate(() => {
      const read = Blob.prototype.text;
      const gate = new Promise<void>((resolve) => { (window as unknown as { releaseScene: () => void }).releaseScene = resolve; });
      Blob.prototype.text = async function (this: Blob) {
        if (this instanceof File && this.name === 'Main Menu.kvsc') await gate;
        return read.call(this);
      };
    });
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    const editor = page.locator('.scene-editor');
    await expect(editor.getAttribute('aria-busy')).resolves.toBe('true');
    // The inspector shows the root while the file comes in; a press on it opens nothing and
    // keys do nothing, since what changes now is the loading's and would not count as an edit.
    const swatch = page.locator('.scene-editor .side').last().locator('.color-swatch').first();
    const box = (await swatch.boundingBox())!;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await page.keyboard.press('Control+a');
    await page.keyboard.press('Delete');
    expect(await swatch.getAttribute('aria-expanded')).toBe('false');
    await expect(editor.getAttribute('aria-busy')).resolves.toBe('true');
    await page.evaluate(() => (window as unknown as { releaseScene: () => void }).releaseScene());
    await expect.poll(() => editor.getAttribute('aria-busy')).toBe('false');
    await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).click();
    await page.keyboard.press('Delete');
    await expect.poll(() => page.locator('.scene-tree .tree-row', { hasText: 'Title' }).count()).toBe(0);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('keeps a node dragged into another in the tree where it was on the canvas, and one undo takes the move back', async () => {
    const { page, errors } = await newBasicProject('Reparent Game');
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).waitFor();
    await addFromMenu(page, '.scene-tree .root-row', 'Animator');
    await addFromMenu(page, '.scene-tree .root-row', 'Text');
    const row = (name: string) => page.locator('.scene-tree .tree-row', { has: page.locator('.name', { hasText: new RegExp(`^${name}$`) }) });
    const textId = (await row('text').getAttribute('data-node-id'))!;
    const animatorId = (await row('animator').getAttribute('data-node-id'))!;
    const onCanvas = () => page.locator(`.canvas-stage [data-wrapper-id="${textId}"]`).boundingBox();
    const parentOf = () => page.evaluate((id) => document.querySelector(`.canvas-stage [data-wrapper-id="${id}"]`)?.parentElement?.closest('[data-wrapper-id]')?.getAttribute('data-wrapper-id') ?? null, textId);
    const placed = await onCanvas();
    expect(await parentOf()).toBeNull();
    await page.waitForTimeout(700);

    const target = (await row('animator').boundingBox())!;
    await row('text').dragTo(row('animator'), { targetPosition: { x: 20, y: target.height / 2 } });
    await expect.poll(parentOf).toBe(animatorId);
    expect(await onCanvas()).toEqual(placed);

    await page.waitForTimeout(700);
    await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).click();
    await page.keyboard.press('Control+z');
    await expect.poll(parentOf).toBeNull();
    expect(await onCanvas()).toEqual(placed);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('undoes a drag on the canvas made while a field of the inspector held the focus, and leaves the field as typed', async () => {
    const { page, errors } = await newBasicProject('Drag Undo Game');
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await addFromMenu(page, '.scene-tree .root-row', 'Text');
    await page.locator('.scene-tree .tree-row', { hasText: /^text$/ }).click();
    const textId = (await page.locator('.scene-tree .tree-row.selected').getAttribute('data-node-id'))!;
    const content = page.locator('.scene-editor .side').last().locator('.insp-row', { hasText: 'Content' }).locator('textarea');
    await content.click();
    await page.keyboard.press('Control+a');
    await page.keyboard.type('typed');
    await expect(content.inputValue()).resolves.toBe('typed');
    await page.waitForTimeout(700);

    const node = page.locator(`.canvas-stage [data-wrapper-id="${textId}"]`);
    const placed = (await node.boundingBox())!;
    await page.mouse.move(placed.x + 5, placed.y + 5);
    await page.mouse.down();
    await page.mouse.move(placed.x + 65, placed.y + 45, { steps: 4 });
    await page.mouse.up();
    await expect.poll(() => node.boundingBox().then((b) => Math.round(b!.x - placed.x))).toBe(60);
    await page.waitForTimeout(700);
    await page.keyboard.press('Control+z');
    await expect.poll(() => node.boundingBox().then((b) => Math.round(b!.x - placed.x))).toBe(0);
    await expect(content.inputValue()).resolves.toBe('typed');
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('asks before laying kept edits over a file changed behind the editor, and keeps the file by default', async () => {
    const { page, errors } = await newBasicProject('Drift Game');
    const scenePath = 'assets/scenes/Main Menu.kvsc';
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).waitFor();
    await addFromMenu(page, '.scene-tree .root-row', 'Container');
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => !document.querySelector('.scene-canvas .tool.save.dirty'));

    // An unsaved edit is kept for the reload; then the file changes behind the editor's back.
    const renameOnDisk = async (from: string, to: string) => {
      const text = await readFile(page, 'Drift Game', scenePath);
      expect(text).toContain(`"name": "${from}"`);
      await seedBrowserProject(page, 'Drift Game', new Map([[scenePath, new TextEncoder().encode(text.replace(`"name": "${from}"`, `"name": "${to}"`))]]));
    };
    const unsavedDelete = async (name: string) => {
      await page.locator('.scene-tree .tree-row', { hasText: name }).first().click();
      await page.keyboard.press('Delete');
      await expect(treeNames(page)).resolves.not.toContain(name);
      await page.waitForTimeout(300);
    };
    await unsavedDelete('container');
    await renameOnDisk('Title', 'Title from disk');
    await page.reload();
    const question = page.getByRole('dialog', { name: 'File Changed Since Your Unsaved Edits' });
    await question.waitFor();
    await expect(question.innerText()).resolves.toContain('"assets/scenes/Main Menu.kvsc"');
    await question.getByRole('button', { name: 'Open Saved File' }).click();
    await page.locator('.scene-tree .tree-row', { hasText: 'Title from disk' }).waitFor();
    await expect(treeNames(page)).resolves.toContain('container');
    await expect.poll(() => page.locator('.scene-canvas .tool.save.dirty').count()).toBe(0);

    // Chosen instead, the kept edits come back unsaved over the changed file, which stays until a save.
    await unsavedDelete('container');
    await renameOnDisk('Title from disk', 'Title again');
    await page.reload();
    await question.waitFor();
    await question.getByRole('button', { name: 'Keep Unsaved Edits' }).click();
    await question.waitFor({ state: 'detached' });
    await page.locator('.scene-tree .tree-row', { hasText: 'Title from disk' }).waitFor();
    await expect(treeNames(page)).resolves.not.toContain('container');
    await expect.poll(() => page.locator('.scene-canvas .tool.save.dirty').count()).toBe(1);
    await expect(readFile(page, 'Drift Game', scenePath)).resolves.toContain('"name": "Title again"');

    // The choice made, the next reload restores the kept edits without asking again.
    await page.reload();
    await page.locator('.scene-tree .tree-row', { hasText: 'Title from disk' }).waitFor();
    await expect(question.count()).resolves.toBe(0);
    expect(errors).toEqual([]);
    await page.context().close();
  });

  it('refuses to save into a project whose folder vanished, creates nothing, and lets the author close it', async () => {
    const { page, errors } = await newBasicProject('Gone Game');
    await openSceneFile(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-tree .tree-row', { hasText: 'Title' }).waitFor();
    await addFromMenu(page, '.scene-tree .root-row', 'Container');
    const projectFolders = () => page.evaluate(async () => {
      const names: string[] = [];
      const projects = await (await navigator.storage.getDirectory()).getDirectoryHandle('projects');
      for await (const name of (projects as unknown as { keys(): AsyncIterable<string> }).keys()) names.push(name);
      return names;
    });
    await page.evaluate(async () => {
      await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).removeEntry('Gone Game', { recursive: true });
    });
    await page.keyboard.press('Control+s');
    const question = page.getByRole('dialog', { name: 'Project Folder Missing' });
    await question.waitFor();
    await expect(question.innerText()).resolves.toContain('"Gone Game"');
    await expect(projectFolders()).resolves.not.toContain('Gone Game');
    await question.getByRole('button', { name: 'Close Project' }).click();
    // The scene's own report of the failed save, then its unsaved edits, before the project closes.
    await page.getByRole('dialog', { name: 'Cannot Save Scene' }).getByRole('button', { name: 'OK' }).click();
    await page.getByRole('button', { name: 'Discard' }).click();
    await page.getByRole('tab', { name: 'My Projects' }).waitFor();
    await expect(projectFolders()).resolves.not.toContain('Gone Game');
    expect(errors).toEqual([]);
    await page.context().close();
  });
});
