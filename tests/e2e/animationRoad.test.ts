// The animation window through the real editor page (dist/): a Basic Template project, an
// animator added to its main menu, a clip edited in the bottom panel, saved, and played in
// the game preview.
import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, createTemplateProject, openFromFileBrowser } from './support/editorRoad';

const site = useEditorSite({ webgl: true });

interface SavedClip {
  id: string; name: string; durationMs: number;
  properties: { property: string; keyframes: { id: string; time: number }[] }[];
  events: { time: number }[];
}

const readFile = (page: Page, project: string, path: string) => page.evaluate(async ({ project, path }) => {
  let dir = await (await (await navigator.storage.getDirectory()).getDirectoryHandle('projects')).getDirectoryHandle(project);
  const segments = path.split('/');
  for (const segment of segments.slice(0, -1)) dir = await dir.getDirectoryHandle(segment);
  return (await (await dir.getFileHandle(segments[segments.length - 1])).getFile()).text();
}, { project, path });

async function keyCentre(page: Page, index: number) {
  const box = (await page.locator('.anim-lane').first().locator('.anim-key').nth(index).boundingBox())!;
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

describe('the animation window on the editor page', () => {
  it('edits a clip of a new animator, saves it, and the game plays it', async () => {
    const page = await site.browser.newPage({ viewport: { width: 1500, height: 950 } });
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(site.url);
    await createTemplateProject(page, 'basic_template', 'Anim Game');

    await openFromFileBrowser(page, 'assets/scenes', 'Main Menu');
    await page.locator('.scene-editor').waitFor();
    await page.locator('.scene-tree .root-row').first().click({ button: 'right' });
    await page.locator('.context-menu').getByText('Add Object', { exact: true }).hover();
    await page.locator('.context-menu').getByText('Animator', { exact: true }).click();

    // Selecting the animator hands it to the animation window; "Edit Animation" in its
    // inspector, or the main menu's "Animation Window", opens the bottom panel on it.
    await page.locator('.scene-tree .tree-row[data-node-id^="ani-"]').first().click();
    const editAnimation = page.getByRole('button', { name: 'Edit Animation' });
    if (await editAnimation.isVisible()) await editAnimation.click();
    else await chooseFromBrandMenu(page, 'Animation Window');
    await page.locator('.animation-window').waitFor();
    const animatorId = (await page.locator('.scene-tree .tree-row[data-node-id^="ani-"]').first().getAttribute('data-node-id'))!;

    await page.locator('.anim-clip-trigger').click();
    await page.locator('.anim-clip-add').click();
    await page.locator('.dialog input').press('Enter');
    await page.locator('.dialog-backdrop').waitFor({ state: 'detached' });
    await page.locator('.anim-track-property').selectOption('opacity');
    await page.locator('.anim-lane').first().waitFor();

    // A key in the middle, then the first key dragged to within 8 px of it: they merge.
    const first = await keyCentre(page, 0);
    const last = await keyCentre(page, 1);
    const middleX = (first.x + last.x) / 2;
    await page.mouse.dblclick(middleX, first.y);
    await expect.poll(() => page.locator('.anim-lane .anim-key').count()).toBe(3);
    await page.mouse.move(first.x, first.y);
    await page.mouse.down();
    await page.mouse.move(middleX - 4, first.y, { steps: 8 });
    await page.mouse.up();
    await expect.poll(() => page.locator('.anim-lane .anim-key').count()).toBe(2);

    // A marker on the event lane, a longer clip, and the clip made the default.
    const lane = (await page.locator('.anim-event-lane').boundingBox())!;
    await page.mouse.dblclick(middleX + 40, lane.y + lane.height / 2);
    await expect.poll(() => page.locator('.anim-event-marker').count()).toBe(1);
    const duration = page.locator('.anim-duration-field input');
    await duration.click();
    await duration.pressSequentially('1500');
    await duration.press('Enter');
    await page.locator('.anim-clip-actions').click();
    await page.locator('.context-menu').getByText('Set as Default', { exact: true }).click();

    // Play on the canvas: the window and the animator's element show it, the playhead runs.
    await page.locator('.anim-play').click();
    await page.locator('.animation-window.playing').waitFor();
    await expect.poll(() => page.locator(`.scene-node-${animatorId}`).first().getAttribute('class')).toContain('--playing-');
    await expect.poll(() => page.locator('.anim-playhead-label').textContent()).not.toBe('0ms');
    await page.locator('.anim-stop').click();

    // Saving writes the clip as the window shows it.
    await page.locator('.scene-tree .root-row').first().click();
    await page.keyboard.press('Control+s');
    await page.waitForFunction(() => !document.querySelector('.scene-canvas .tool.save.dirty'));
    const saved = JSON.parse(await readFile(page, 'Anim Game', 'assets/scenes/Main Menu.kvsc'));
    const animator = saved.root.children.find((n: { id: string }) => n.id === animatorId);
    const set = animator.props.animatedProperties as { clips: SavedClip[]; defaultClipId: string };
    const [clip] = set.clips;
    expect(set.defaultClipId).toBe(clip.id);
    expect(clip.durationMs).toBe(1500);
    expect(clip.properties[0].keyframes).toHaveLength(2);
    expect(clip.events).toHaveLength(1);

    // The game plays the default clip on the animator's element.
    const [popup] = await Promise.all([page.waitForEvent('popup'), page.getByRole('button', { name: 'Play' }).click()]);
    await popup.waitForFunction(
      ({ id, clipId }) => {
        const element = document.querySelector(`.scene-${id}`);
        return !!element && element.classList.contains(`scene-${id}--playing-${clipId}`)
          && element.getAnimations({ subtree: true }).length > 0;
      },
      { id: animatorId, clipId: clip.id },
      { timeout: 30000 },
    );
    await popup.close();
    expect(errors).toEqual([]);
    await page.close();
  });
});
