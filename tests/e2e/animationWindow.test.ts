import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

interface Key { id: string; time: number; value: number | string }
interface Clip {
  id: string; name: string; durationMs: number; iterationCount: number | 'infinite';
  properties: { id: string; property: string; keyframes: Key[] }[];
  events: { id: string; time: number; handler: string }[];
}
interface ClipSet { clips: Clip[]; defaultClipId: string | null }
interface AnimationTest {
  addedHandlers: string[];
  stored(): ClipSet;
  animatorId(): string;
  isDirty(): boolean;
  removeChildren(): void;
}
type TestWindow = Window & { animationTest: AnimationTest };

describe('animation window in Chromium', () => {
  const session = useTestPages({ width: 1000, height: 600 });
  let page: Page;

  beforeEach(async () => {
    page = await session.open('animationWindow');
  });

  const stored = () => page.evaluate(() => (window as unknown as TestWindow).animationTest.stored());
  const clip = async () => (await stored()).clips[0];

  async function addClip(name?: string): Promise<void> {
    await page.locator('.anim-clip-trigger').click();
    await page.locator('.anim-clip-add').click();
    const input = page.locator('.dialog input');
    if (name !== undefined) await input.fill(name);
    await input.press('Enter');
    await page.locator('.dialog-backdrop').waitFor({ state: 'detached' });
  }

  async function addTrack(property: string): Promise<void> {
    await page.locator('.anim-track-property').selectOption(property);
  }

  /** The centre of a key's diamond on the page. */
  async function keyAt(keyId: string) {
    const box = await page.locator(`.anim-key[data-key-id="${keyId}"]`).boundingBox();
    if (!box) throw new Error(`no key ${keyId}`);
    return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
  }

  it('shows what to do without a clip, and proposes unique names for new clips', async () => {
    await expect.poll(() => page.locator('.anim-empty').first().textContent()).toContain('No animation selected');
    await addClip();
    await addClip();
    await addClip();
    const names = (await stored()).clips.map((c) => c.name);
    expect(names).toEqual(['Animation', 'Animation 2', 'Animation 3']);
    expect(await page.evaluate(() => (window as unknown as TestWindow).animationTest.isDirty())).toBe(true);
  });

  it('adds a track and keys, merges a dragged key within 8 px, adds a marker and plays on the canvas', async () => {
    await addClip('Walk');
    await addTrack('x');
    await expect.poll(async () => (await clip()).properties.length).toBe(1);
    // A key at about the middle: double-click the lane there.
    const [first, last] = (await clip()).properties[0].keyframes;
    const start = await keyAt(first.id);
    const end = await keyAt(last.id);
    const middleX = (start.x + end.x) / 2;
    await page.mouse.dblclick(middleX, start.y);
    await expect.poll(async () => (await clip()).properties[0].keyframes.length).toBe(3);
    const middle = (await clip()).properties[0].keyframes[1];
    expect(middle.time).toBeGreaterThan(0.4);
    expect(middle.time).toBeLessThan(0.6);

    // Dragging the first key to 5 px short of the middle one leaves only the dragged key there.
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(middleX - 5, start.y, { steps: 8 });
    await page.mouse.up();
    await expect.poll(async () => (await clip()).properties[0].keyframes.map((k) => k.id)).toEqual([first.id, last.id]);

    // A marker by double-clicking the event lane, then a handler the scene code lacks.
    const eventLane = (await page.locator('.anim-event-lane').boundingBox())!;
    await page.mouse.dblclick(middleX + 30, eventLane.y + eventLane.height / 2);
    await expect.poll(async () => (await clip()).events.length).toBe(1);
    await page.locator('.anim-insp-handler').pressSequentially('on hit-1');
    await expect.poll(async () => (await clip()).events[0].handler).toBe('on_hit1');
    await page.locator('.anim-insp-add').click();
    expect(await page.evaluate(() => (window as unknown as TestWindow).animationTest.addedHandlers)).toEqual(['on_hit1']);
    await expect(page.locator('.anim-insp-add').count()).resolves.toBe(0);

    // Play: the canvas element gets the playing class and the playhead moves.
    const animatorId = await page.evaluate(() => (window as unknown as TestWindow).animationTest.animatorId());
    const walk = await clip();
    await page.locator('.anim-play').click();
    await expect.poll(() => page.locator(`.scene-node-${animatorId}`).getAttribute('class'))
      .toContain(`scene-${animatorId}--playing-${walk.id}`);
    await expect.poll(() => page.locator('.anim-playhead-label').textContent()).not.toBe('0ms');
    await expect.poll(() => page.evaluate((id) => document.querySelector(`.scene-node-${id}`)!
      .getAnimations({ subtree: true }).length, animatorId)).toBeGreaterThan(0);
    await page.locator('.anim-stop').click();
    await expect.poll(() => page.locator(`.scene-node-${animatorId}`).getAttribute('class'))
      .not.toContain('--playing-');
  });

  it('changes the duration once on commit, clamped, keeping keys in milliseconds; a cleared value changes nothing', async () => {
    await addClip('A');
    await addTrack('opacity');
    const field = page.locator('.anim-duration-field input');
    // Typed key by key: "2", "20" and "200" on the way must not squash the keys.
    await field.click();
    await field.pressSequentially('2000');
    await field.press('Enter');
    await expect.poll(async () => (await clip()).durationMs).toBe(2000);
    expect((await clip()).properties[0].keyframes.map((k) => k.time)).toEqual([0, 0.5]);

    await field.click();
    await field.fill('');
    await field.press('Enter');
    await field.click();
    await field.fill('0');
    await field.press('Enter');
    expect((await clip()).durationMs).toBe(2000);
    expect((await clip()).properties[0].keyframes.map((k) => k.time)).toEqual([0, 0.5]);

    await field.click();
    await field.fill('90000');
    await field.press('Enter');
    await expect.poll(async () => (await clip()).durationMs).toBe(6000);
  });

  it('Delete with a marker selected removes the marker and keeps the selected key', async () => {
    await addClip('A');
    await addTrack('x');
    const [first] = (await clip()).properties[0].keyframes;
    const at = await keyAt(first.id);
    await page.mouse.click(at.x, at.y);
    const eventLane = (await page.locator('.anim-event-lane').boundingBox())!;
    await page.mouse.dblclick(at.x + 60, eventLane.y + eventLane.height / 2);
    await expect.poll(async () => (await clip()).events.length).toBe(1);
    await page.keyboard.press('Delete');
    await expect.poll(async () => (await clip()).events.length).toBe(0);
    expect((await clip()).properties[0].keyframes).toHaveLength(2);
    await page.mouse.click(at.x, at.y);
    await page.keyboard.press('Delete');
    await expect.poll(async () => (await clip()).properties[0].keyframes).toHaveLength(1);
  });

  it('a track whose target was deleted shows "Missing target" and can be pointed at the animator', async () => {
    await addClip('A');
    await page.locator('.anim-track-add select').first().selectOption({ label: '- Box' });
    await addTrack('y');
    await page.locator('.anim-track-row').first().waitFor();
    expect(await page.locator('.anim-track-row.missing').count()).toBe(0);
    await page.evaluate(() => (window as unknown as TestWindow).animationTest.removeChildren());
    await page.locator('.anim-track-row.missing').waitFor();
    await expect(page.locator('.anim-track-target option:checked').textContent()).resolves.toBe('Missing target');
    await page.locator('.anim-track-target').selectOption({ label: 'This node' });
    await expect.poll(async () => (await clip()).properties[0]).toMatchObject({ property: 'y', targetNodeId: null });
    expect(await page.locator('.anim-track-row.missing').count()).toBe(0);
  });
});
