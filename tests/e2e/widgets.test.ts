import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';

interface WidgetsState {
  half: number;
  five: number;
  halfEmits: number[];
  changes: number[];
  unit: string;
  color: string | undefined;
  colorAlpha: boolean;
  colorEmits: (string | undefined)[];
  swatchAt: { left: number; top: number };
  gradient: string;
  collapsed: number;
}
type WidgetsWindow = Window & { widgetsTest: WidgetsState };

const VIEWPORT = { width: 800, height: 600 };

describe('shared input widgets in Chromium', () => {
  const session = useTestPages(VIEWPORT);
  let page: Page;

  beforeEach(async () => {
    page = await session.open('widgets');
  });

  const read = <K extends keyof WidgetsState>(key: K) =>
    page.evaluate((name) => (window as unknown as WidgetsWindow).widgetsTest[name], key) as Promise<WidgetsState[K]>;
  const set = (patch: Partial<WidgetsState>) =>
    page.evaluate((values) => { Object.assign((window as unknown as WidgetsWindow).widgetsTest, values); }, patch);

  async function barOf(id: string) {
    const box = await page.locator(`#${id} .num-field-bar`).boundingBox();
    if (!box) throw new Error(`no bar in #${id}`);
    return { ...box, at: (fraction: number) => box.x + box.width * fraction, y: box.y + box.height / 2 };
  }

  describe('numField', () => {
    it('jumps to the pointer on its bar and snaps to the step, then reports the end of the drag', async () => {
      const half = await barOf('half');
      await page.mouse.move(half.at(0.37), half.y);
      await page.mouse.down();
      await expect.poll(() => read('half')).toBe(37);
      await page.mouse.move(half.at(0.374), half.y);
      await expect.poll(() => read('half')).toBe(37.5);
      // The drag holds the pointer: a move beyond the bar still drives the value.
      await page.mouse.move(half.x + half.width + 50, half.y + 80);
      await expect.poll(() => read('half')).toBe(100);
      await page.mouse.up();
      expect(await read('changes')).toEqual([100]);

      const five = await barOf('five');
      await page.mouse.move(five.at(0.37), five.y);
      await page.mouse.down();
      await page.mouse.up();
      await expect.poll(() => read('five')).toBe(35);
      await expect.poll(() => page.locator('#five input').inputValue()).toBe('35');
    });

    it('moves a tenth as far with Shift, from where the value was, and may leave the range', async () => {
      await set({ half: 95 });
      const half = await barOf('half');
      await page.keyboard.down('Shift');
      await page.mouse.move(half.at(0), half.y);
      await page.mouse.down();
      expect(await read('half')).toBe(95);
      await page.mouse.move(half.at(1), half.y, { steps: 5 });
      await page.mouse.up();
      await page.keyboard.up('Shift');
      await expect.poll(() => read('half')).toBe(105);
    });

    it('leaving Shift during a drag jumps back to the pointer', async () => {
      const half = await barOf('half');
      await page.keyboard.down('Shift');
      await page.mouse.move(half.at(0.5), half.y);
      await page.mouse.down();
      await page.mouse.move(half.at(0.6), half.y);
      await expect.poll(() => read('half')).toBe(21);
      await page.keyboard.up('Shift');
      await page.mouse.move(half.at(0.8), half.y);
      await expect.poll(() => read('half')).toBe(80);
      await page.mouse.up();
    });

    it('rounds the shown value, emits the rounded value on focus, and takes typed text unclamped', async () => {
      await set({ half: 3.14159 });
      const input = page.locator('#half input');
      await expect.poll(() => input.inputValue()).toBe('3.14');
      await input.focus();
      await expect.poll(() => read('half')).toBe(3.14);
      await page.keyboard.type('150');
      await expect.poll(() => read('half')).toBe(150);
      await page.keyboard.press('Enter');
      await expect.poll(() => read('changes')).toEqual([150]);
      await expect.poll(() => page.locator('#half .num-field-fill').evaluate((fill) => (fill as HTMLElement).style.width)).toBe('100%');
    });

    it('offers its units in a menu below the chip, the chosen one ticked', async () => {
      await page.locator('#half .num-field-unit').click();
      const item = page.getByRole('menuitem', { name: '%' });
      await item.click();
      await expect.poll(() => read('unit')).toBe('%');
      await expect.poll(() => page.locator('#half .num-field-unit').textContent()).toBe('%');
      await expect.poll(() => page.locator('#five button.num-field-unit').count()).toBe(0);
    });
  });

  describe('colorPicker', () => {
    const popover = () => page.locator('.color-popover');

    async function openPicker(at?: { left: number; top: number }) {
      if (at) await set({ swatchAt: at });
      await page.locator('#picker .color-swatch').click();
      await popover().waitFor();
    }

    it.each([
      ['top left', { left: 0, top: 0 }],
      ['top right', { left: 780, top: 0 }],
      ['bottom right', { left: 780, top: 580 }],
      ['bottom left', { left: 0, top: 580 }],
    ])('opens its popover inside the window near the %s corner, above everything', async (_name, at) => {
      await openPicker(at);
      await expect.poll(async () => {
        const box = await popover().boundingBox();
        return Boolean(box && box.x >= 4 && box.y >= 4 && box.x + box.width <= VIEWPORT.width - 4 && box.y + box.height <= VIEWPORT.height - 4);
      }).toBe(true);
      expect(await popover().evaluate((element) => getComputedStyle(element).zIndex)).toBe('9999');
      await page.mouse.click(400, 300);
      await expect.poll(() => popover().count()).toBe(0);
    });

    it('keeps the opacity when the colour changes and writes the short forms', async () => {
      await openPicker();
      await page.locator('.color-popover-native').evaluate((input: HTMLInputElement) => {
        input.value = '#00ff00';
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
      await expect.poll(() => read('color')).toBe('#00ff0080');
      await page.locator('.color-popover-alpha').fill('1');
      await expect.poll(() => read('color')).toBe('#00ff00');
      expect(await page.locator('.color-popover-percent').textContent()).toBe('100%');
    });

    it('keeps a colour it cannot read itself, normalising it through the browser only on a change', async () => {
      await set({ color: 'red' });
      await openPicker();
      expect(await page.locator('.color-popover-text').inputValue()).toBe('red');
      expect(await page.locator('.color-popover-native').inputValue()).toBe('#ff0000');
      expect(await read('colorEmits')).toEqual([]);
      await page.locator('.color-popover-alpha').fill('0.5');
      await expect.poll(() => read('color')).toBe('#ff000080');

      await set({ color: 'rgb(0 0 255 / 25%)' });
      await expect.poll(() => page.locator('.color-popover-percent').textContent()).toBe('25%');

      await set({ color: 'var(--accent)', colorEmits: [] });
      await expect.poll(() => page.locator('.color-popover-alpha').isDisabled()).toBe(true);
      expect(await page.locator('.color-popover-text').inputValue()).toBe('var(--accent)');
      expect(await read('color')).toBe('var(--accent)');
      expect(await read('colorEmits')).toEqual([]);
    });

    it('takes typed text only when the field is committed', async () => {
      await openPicker();
      const field = page.locator('.color-popover-text');
      await field.fill('');
      await field.pressSequentially('#00f');
      await field.pressSequentially('f');
      expect(await read('colorEmits')).toEqual([]);
      await field.press('Enter');
      await expect.poll(() => read('color')).toBe('#00ff');

      await set({ colorAlpha: false, colorEmits: [] });
      await field.fill('rgba(0, 0, 255, 0.5)');
      expect(await read('colorEmits')).toEqual([]);
      await page.locator('.color-popover-native').click({ trial: true });
      await field.blur();
      await expect.poll(() => read('color')).toBe('#0000ff');
    });

    it('switches to a gradient of its colour and back to the first stop', async () => {
      await set({ color: '#a1b2c3' });
      await openPicker();
      await page.getByRole('button', { name: 'Gradient' }).click();
      await expect.poll(() => read('color')).toBe('linear-gradient(90deg, #a1b2c3 0%, #a1b2c3 100%)');
      await page.getByRole('button', { name: 'Solid' }).click();
      await expect.poll(() => read('color')).toBe('#a1b2c3');
      await page.locator('#picker .color-swatch-clear').click();
      await expect.poll(() => read('color')).toBeUndefined();
    });

    it('opens a gradient stop colour from its handle without closing the gradient popover', async () => {
      await set({ color: 'linear-gradient(90deg, #ff0000 0%, #0000ff 100%)', swatchAt: { left: 20, top: 60 } });
      await openPicker();
      await popover().locator('.gradient-handle').first().click();
      await expect.poll(() => popover().count()).toBe(2);
      await popover().nth(1).locator('.color-popover-text').fill('#00ff00');
      await popover().nth(1).locator('.color-popover-text').press('Enter');
      await expect.poll(() => read('color')).toBe('linear-gradient(90deg, #00ff00 0%, #0000ff 100%)');
      expect(await popover().count()).toBe(2);
      await page.mouse.click(700, 580);
      await expect.poll(() => popover().count()).toBe(0);
    });
  });

  describe('gradientEditor', () => {
    it('adds a stop on the bar, drags it, and removes it, never leaving fewer than two', async () => {
      const bar = page.locator('#gradient .gradient-bar');
      const box = (await bar.boundingBox())!;
      const y = box.y + box.height / 2;
      const remove = page.locator('#gradient .gradient-remove');
      expect(await remove.isDisabled()).toBe(true);

      await page.mouse.click(box.x + box.width * 0.25, y);
      await expect.poll(() => read('gradient')).toBe('linear-gradient(90deg, #ff0000 0%, #ff0000 25%, #0000ff 100%)');
      const handle = page.locator('#gradient .gradient-handle.selected');
      const handleBox = (await handle.boundingBox())!;
      await page.mouse.move(handleBox.x + handleBox.width / 2, handleBox.y + handleBox.height / 2);
      await page.mouse.down();
      await page.mouse.move(box.x + box.width * 0.6, y + 40, { steps: 4 });
      await page.mouse.up();
      await expect.poll(() => read('gradient')).toBe('linear-gradient(90deg, #ff0000 0%, #ff0000 60%, #0000ff 100%)');
      // A drag is not a click: the stop's colour popover stays shut.
      expect(await page.locator('.color-popover').count()).toBe(0);

      await remove.click();
      await expect.poll(() => read('gradient')).toBe('linear-gradient(90deg, #ff0000 0%, #0000ff 100%)');
      await expect.poll(() => remove.isDisabled()).toBe(true);

      await page.getByRole('button', { name: 'Radial' }).click();
      await expect.poll(() => read('gradient')).toBe('radial-gradient(circle, #ff0000 0%, #0000ff 100%)');
    });
  });

  it('panelBar folds its panel through the resizable panel and the choice is kept', async () => {
    await page.getByRole('button', { name: 'Collapse panel' }).click();
    await expect.poll(() => read('collapsed')).toBe(1);
    expect(await page.locator('#side-panel-body').count()).toBe(0);
    expect(await page.evaluate(() => localStorage.getItem('app_settings_widgetsPanel_collapsed'))).toBe('true');
    await session.reload();
    expect(await page.locator('#side-panel-body').count()).toBe(0);
  });
});
