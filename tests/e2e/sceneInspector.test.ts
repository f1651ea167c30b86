import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

interface NodeRecord { id: string; props: Record<string, unknown> }
type TestWindow = Window & { sceneInspectorTest: {
  state: { instanceId: string };
  openProject(name: string, files: Record<string, string>): Promise<boolean>;
  setScene(children: unknown[], rootProps?: Record<string, unknown>, selectedId?: string): void;
  node(id: string): NodeRecord | null;
} };

const VIEWPORT = { width: 900, height: 700 };

const textNode = (id: string, props: Record<string, unknown> = {}) => ({
  id, name: id, type: 'text', visible: true, userSelect: true, x: 0, y: 0, w: 100, h: 20, rotation: 0, opacity: 1, zIndex: 0,
  props: { content: 'x', ...props }, children: [],
});

describe('the scene inspector in Chromium', () => {
  const session = useTestPages(VIEWPORT);
  let page: Page;

  beforeEach(async () => {
    page = await session.open('sceneInspector');
  });

  const call = <A extends unknown[]>(fn: (t: TestWindow['sceneInspectorTest'], ...args: A) => unknown, ...args: A) =>
    page.evaluate(([source, values]) => {
      const run = new Function('t', 'args', `return (${source})(t, ...args)`) as (t: unknown, args: unknown[]) => unknown;
      return run((window as unknown as TestWindow).sceneInspectorTest, values);
    }, [fn.toString(), args] as const);
  const nodeProps = async (id: string) => ((await call((t, nodeId: string) => t.node(nodeId), id)) as NodeRecord).props;
  const openGroup = async (label: string) => {
    const header = page.locator('.insp-group-header', { hasText: label }).first();
    if ((await header.getAttribute('aria-expanded')) === 'false') await header.click();
  };

  it('picks an image from the searchable menu and by a drop of the right drag type only', async () => {
    expect(await call((t) => t.openProject('inspector-pick', {
      'assets/images/forest.png': 'x', 'assets/images/castle.png': 'x', 'assets/audio/music/theme.mp3': 'x',
    }))).toBe(true);
    await call((t) => t.setScene([]));
    const picker = page.locator('.asset-picker[data-file-type="image"]').first();
    await picker.click();
    await page.locator('.context-menu-search').fill('cas');
    await expect.poll(() => page.locator('.context-menu-item').allTextContents()).toEqual(['castle.png']);
    await page.locator('.context-menu-item').click();
    await expect.poll(async () => (await nodeProps('__root__')).bgImage).toBe('assets/images/castle.png');

    const drop = (type: string, path: string) => picker.evaluate((el, [dragType, data]) => {
      const transfer = new DataTransfer();
      transfer.setData(dragType, data);
      transfer.setData('text/plain', data);
      el.dispatchEvent(new DragEvent('dragover', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      el.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, [type, path] as const);
    await drop('application/x-korvel-audio', 'assets/audio/music/theme.mp3');
    await drop('application/x-korvel-image', 'assets/images/nowhere.png');
    expect((await nodeProps('__root__')).bgImage).toBe('assets/images/castle.png');
    await drop('application/x-korvel-image', 'assets/images/forest.png');
    await expect.poll(async () => (await nodeProps('__root__')).bgImage).toBe('assets/images/forest.png');
  });

  it('keeps the rule picker inside the window at a corner and drags a curve handle', async () => {
    await call((t, node: unknown) => t.setScene([node], {}, 'tex-a'), textNode('tex-a', { css: ['animation: pulse 2s linear'] }));
    await openGroup('CSS');
    // Put the trigger in the bottom-right corner, where the popover cannot open below it.
    await page.locator('.arp-trigger').evaluate((el) => {
      Object.assign((el as HTMLElement).style, { position: 'fixed', right: '0px', bottom: '0px' });
    });
    await page.locator('.arp-trigger').click();
    const popover = page.getByTestId('animation-rule-popover');
    const box = (await popover.boundingBox())!;
    expect(box.x).toBeGreaterThanOrEqual(4);
    expect(box.y).toBeGreaterThanOrEqual(4);
    expect(box.x + box.width).toBeLessThanOrEqual(VIEWPORT.width - 4 + 0.5);
    expect(box.y + box.height).toBeLessThanOrEqual(VIEWPORT.height - 4 + 0.5);

    const curve = (await page.locator('.arp-curve').boundingBox())!;
    // The second handle of "linear" sits at (1, 1): the square's top-right corner.
    await page.mouse.move(curve.x + 24 + 140, curve.y + 24);
    await page.mouse.down();
    await page.mouse.move(curve.x + 24 + 70, curve.y + 24 + 70, { steps: 4 });
    await page.mouse.up();
    await expect.poll(async () => ((await nodeProps('tex-a')).css as string[])[0]).toBe('animation: pulse 2s cubic-bezier(0, 0, 0.5, 0.5)');
    await page.mouse.click(5, 5);
    await expect.poll(() => popover.count()).toBe(0);
  });

  it('previews a state on the stage\'s node element and adds a preset animation once', async () => {
    await call((t, node: unknown) => t.setScene([node], {}, 'tex-a'), textNode('tex-a', { states: [{ name: 'glow', css: ['color: rgb(255, 0, 0)'] }] }));
    const element = page.locator('[data-node="tex-a"]');
    await page.getByLabel('Preview state').selectOption('glow');
    await expect.poll(() => element.getAttribute('class')).toContain('scene-tex-a--glow');
    await expect.poll(() => element.evaluate((el) => getComputedStyle(el).color)).toBe('rgb(255, 0, 0)');
    await page.getByLabel('Preview state').selectOption('');
    await expect.poll(() => element.getAttribute('class')).toBe('scene-node-tex-a');

    await openGroup('Animations');
    for (let i = 0; i < 2; i++) {
      await page.getByLabel('Animation presets').click();
      await page.locator('.context-menu-item', { hasText: 'Pulse' }).click();
    }
    expect((await nodeProps('__root__')).animations).toEqual([{ key: 'pulse', animation: '0%, 100% { opacity: 1 } 50% { opacity: 0.4 }' }]);
    expect((await nodeProps('tex-a')).css).toEqual(['animation: pulse 1.5s ease infinite']);
  });

  it('takes a paste that makes the Content long whole into its view, the caret after it, and undoes it as one step', async () => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
    await call((t, node: unknown) => t.setScene([node], {}, 'tex-a'), textNode('tex-a', { content: 'Once upon a time' }));
    const pasted = 'A line of the tale, pasted from elsewhere.\n'.repeat(1000);
    await page.evaluate((text) => navigator.clipboard.writeText(text), pasted);
    await page.getByRole('textbox', { name: 'Content' }).click();
    await page.keyboard.press('Control+End');
    await page.keyboard.press('Control+V');
    await expect.poll(async () => (await nodeProps('tex-a')).content).toBe(`Once upon a time${pasted}`);
    await expect(page.locator('.content-view .cm-content').count()).resolves.toBe(1);
    await page.keyboard.press('x');
    await expect.poll(async () => (await nodeProps('tex-a')).content).toBe(`Once upon a time${pasted}x`);
    await page.keyboard.press('Control+Z');
    await page.keyboard.press('Control+Z');
    await expect.poll(async () => (await nodeProps('tex-a')).content).toBe('Once upon a time');
  });
});
