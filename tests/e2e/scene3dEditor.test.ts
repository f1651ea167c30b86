// The 3D scene editor through the real editor page (dist/) with software WebGL: a project in
// browser storage, its .kv3d opened from the file browser, edited, saved and reloaded.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { addFromContextMenu, openFromFileBrowser, openProjectFromHub, readProjectFile, seedBrowserProject } from './support/editorRoad';
import { getFileDefault } from '../../editor/project/fileDefaults';

const site = useEditorSite({ webgl: true });


const BROKEN = '{ "version": 1, "root": ';
const encode = (text: string) => new TextEncoder().encode(text);
const registry = (paths: string[]) => JSON.stringify({
  version: 1,
  assets: Object.fromEntries(paths.map((path, i) => [`30000000-0000-4000-8000-00000000000${i}`, { path, type: 'scene3d', copyToBuild: true, props: {} }])),
});

interface Opened { page: Page; errors: string[] }

async function openEditor(project: string): Promise<Opened> {
  const page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
  const errors: string[] = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.url);
  await page.getByRole('tab', { name: 'Templates' }).waitFor();
  await seedBrowserProject(page, project, new Map([
    ['project.json', encode(JSON.stringify({ name: project, 'modules.3d': true }))],
    ['file-metas.json', encode(registry(['assets/scenes/Room.kv3d', 'assets/scenes/Broken.kv3d']))],
    ['styles.json', encode('[]')],
    ['variables.json', encode('{}')],
    ['assets/scenes/Room.kv3d', encode(getFileDefault('scene.kv3d')!)],
    ['assets/scenes/Broken.kv3d', encode(BROKEN)],
  ]));
  await page.reload();
  await page.getByRole('tab', { name: 'My Projects' }).click();
  await openProjectFromHub(page, project);
  return { page, errors };
}

const openSceneFile = (page: Page, name: string) => openFromFileBrowser(page, 'assets/scenes', name);
const readFile = readProjectFile;
const addFromMenu = addFromContextMenu;

describe('the 3D scene editor', () => {
  it('makes a scene of three meshes with a changed material and fog, saves it, and keeps it across a reload', async () => {
    const { page, errors } = await openEditor('Space');
    await openSceneFile(page, 'Room.kv3d');
    const editor = page.locator('.scene3d-editor');
    await editor.waitFor();
    for (let i = 0; i < 3; i++) await addFromMenu(page, '.tree3d .root-row', 'Mesh');
    await expect(page.locator('.tree3d .tree-row .name').allTextContents()).resolves.toEqual(['Directional Light', 'mesh', 'mesh 1', 'mesh 2']);

    // The last mesh added is selected: its material becomes wireframe.
    await page.locator('.inspector3d .insp-row', { hasText: 'Wireframe' }).locator('.toggle-switch').click();
    await page.locator('.tree3d .root-row').click();
    await page.locator('.inspector3d .insp-row', { hasText: 'Enabled' }).locator('.toggle-switch').click();
    await expect(page.locator('.inspector3d .insp-row', { hasText: 'Fog Type' }).isVisible()).resolves.toBe(true);

    await page.locator('.viewport3d .tool.save').click();
    await page.waitForFunction(() => !document.querySelector('.viewport3d .tool.save.dirty'));
    const saved = JSON.parse(await readFile(page, 'Space', 'assets/scenes/Room.kv3d'));
    expect(saved.root.props.fogEnabled).toBe(true);
    expect(saved.root.children.map((n: { name: string }) => n.name)).toEqual(['Directional Light', 'mesh', 'mesh 1', 'mesh 2']);
    expect(saved.root.children.map((n: { props: { wireframe?: boolean } }) => n.props.wireframe === true)).toEqual([false, false, false, true]);
    const text = await readFile(page, 'Space', 'assets/scenes/Room.kv3d');
    expect(text.startsWith('{\n  "version": 1,\n  "name": "",\n  "description": "",\n  "root": {')).toBe(true);

    // The gizmo keys, and a click on the empty background selects the root.
    await page.locator('.tree3d .tree-row', { hasText: 'mesh 1' }).click();
    await editor.focus();
    await page.keyboard.press('e');
    await expect(page.locator('.viewport3d .tool[data-mode="rotate"]').getAttribute('class')).resolves.toContain('active');
    const box = (await page.locator('.viewport3d-canvas').boundingBox())!;
    await page.mouse.click(box.x + 10, box.y + 10);
    await expect(page.locator('.tree3d .root-row').getAttribute('class')).resolves.toContain('selected');

    // A lost and restored drawing context rebuilds the view without a page error.
    await page.evaluate(async () => {
      const canvas = document.querySelector('.viewport3d-canvas') as HTMLCanvasElement;
      const lose = (canvas.getContext('webgl2') ?? canvas.getContext('webgl'))?.getExtension('WEBGL_lose_context');
      lose?.loseContext();
      await new Promise((resolve) => setTimeout(resolve, 100));
      lose?.restoreContext();
      await new Promise((resolve) => setTimeout(resolve, 300));
    });

    await page.reload();
    await page.locator('.scene3d-editor').waitFor();
    // The window comes back before the scene is read into it.
    await expect.poll(() => page.locator('.tree3d .tree-row .name').allTextContents()).toEqual(['Directional Light', 'mesh', 'mesh 1', 'mesh 2']);
    expect(await readFile(page, 'Space', 'assets/scenes/Room.kv3d')).toBe(text);
    expect(errors).toEqual([]);
    await page.close();
  });

  it('tells about a file it cannot read and never writes over it unasked', async () => {
    const { page } = await openEditor('Broken Space');
    await openSceneFile(page, 'Broken.kv3d');
    const dialog = page.getByRole('dialog');
    await dialog.getByText('Cannot Open 3D Scene').waitFor();
    await dialog.getByRole('button', { name: 'OK' }).click();
    await addFromMenu(page, '.tree3d .root-row', 'Group');
    await page.locator('.viewport3d .tool.save').click();
    await page.getByRole('dialog').getByText('Replace Unreadable File?').waitFor();
    await page.locator('.scene3d-editor[data-save-running]').waitFor();
    await page.getByRole('dialog').getByRole('button', { name: 'Cancel' }).click();
    // Read only once the save has run its course: a write it should not make would land by then.
    await page.locator('.scene3d-editor:not([data-save-running])').waitFor();
    expect(await readFile(page, 'Broken Space', 'assets/scenes/Broken.kv3d')).toBe(BROKEN);
    await page.close();
  });
});
