import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { launchBrowser } from './support/browser';
import { startVite, type ViteServer } from './support/viteServer';
import type { useDialog } from '../../editor/shell/useDialog';
import type { useContextMenu } from '../../editor/shell/useContextMenu';

interface ShellTest {
  dialog: ReturnType<typeof useDialog>;
  contextMenu: ReturnType<typeof useContextMenu>;
  setTheme(theme: string): void;
  getTheme(): string | null;
  answers: Record<string, unknown>;
  ask(name: string, request: Promise<unknown>): void;
}
type ShellWindow = Window & { shellTest: ShellTest };

const VIEWPORT = { width: 800, height: 600 };

describe('editor shell in Chromium', () => {
  let browser: Browser;
  let vite: ViteServer;
  let context: BrowserContext;
  let page: Page;

  beforeAll(async () => {
    vite = await startVite();
    browser = await launchBrowser();
  });
  afterAll(async () => {
    await browser?.close();
    await vite?.close();
  });

  async function openPage(beforeLoad?: (page: Page) => Promise<void>): Promise<void> {
    await context?.close();
    context = await browser.newContext({ viewport: VIEWPORT });
    page = await context.newPage();
    await beforeLoad?.(page);
    await page.goto(`${vite.url}tests/e2e/pages/shell.html`);
    await page.waitForSelector('body[data-ready="true"]');
  }

  function answer(name: string): Promise<unknown> {
    return page.waitForFunction((key) => (window as unknown as ShellWindow).shellTest.answers[key], name)
      .then((handle) => handle.jsonValue());
  }

  describe('dialogs', () => {
    beforeEach(() => openPage());

    it('answers a prompt from the keyboard: Enter confirms the trimmed text, Escape cancels', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        shellTest.ask('name', shellTest.dialog.showPromptDialog('Rename', { initialValue: 'intro.scene.kvsc', highlightFileName: true }));
      });
      const field = page.locator('.dialog-input');
      await expect.poll(() => field.evaluate((input: HTMLInputElement) => [input.selectionStart, input.selectionEnd])).toEqual([0, 11]);
      await page.keyboard.type(' outro');
      await page.keyboard.press('Enter');
      await expect(answer('name')).resolves.toBe('outro.kvsc');
      await expect.poll(() => page.locator('.dialog').count()).toBe(0);

      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        void shellTest.dialog.showPromptDialog('Rename').then((text) => { shellTest.answers.cancelled = text === null ? 'null' : text; });
      });
      await page.locator('.dialog-input').waitFor();
      await page.keyboard.press('Enter');
      await expect.poll(() => page.locator('.dialog-error').textContent()).toBe('This field is required');
      await page.keyboard.type('x');
      await expect.poll(() => page.locator('.dialog-error').count()).toBe(0);
      await page.keyboard.press('Escape');
      await expect(answer('cancelled')).resolves.toBe('null');
    });

    it('answers a confirmation by mouse: its action gives true, Cancel gives false', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        void shellTest.dialog.showConfirmDialog('Delete file?', 'It cannot be undone.', 'Delete', true)
          .then((yes) => { shellTest.answers.first = String(yes); });
      });
      await expect.poll(() => page.locator('.dialog.dialog-danger .dialog-message').textContent()).toBe('It cannot be undone.');
      await page.getByRole('button', { name: 'Delete' }).click();
      await expect(answer('first')).resolves.toBe('true');

      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        void shellTest.dialog.showConfirmDialog('Discard?', '').then((yes) => { shellTest.answers.second = String(yes); });
      });
      await page.getByRole('button', { name: 'Cancel' }).click();
      await expect(answer('second')).resolves.toBe('false');
    });

    it('keeps a second dialog waiting until the first is answered', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        shellTest.ask('warning', shellTest.dialog.showWarningDialog('First', 'Shown first'));
        void shellTest.dialog.showConfirmDialog('Second', 'Shown next').then((yes) => { shellTest.answers.confirm = String(yes); });
      });
      await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('First');
      const backdrop = page.locator('.dialog-backdrop');
      expect(await backdrop.evaluate((element) => getComputedStyle(element).zIndex)).toBe('1000');
      // The backdrop does not close the dialog unless asked to.
      await page.mouse.click(5, 5);
      await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('First');
      await page.getByRole('button', { name: 'OK' }).click();
      await expect(answer('warning')).resolves.toBe('closed');
      await expect.poll(() => page.locator('.dialog-title').textContent()).toBe('Second');
      await page.getByRole('button', { name: 'Confirm' }).click();
      await expect(answer('confirm')).resolves.toBe('true');
    });
  });

  describe('context menu', () => {
    beforeEach(() => openPage());

    async function menuBox() {
      const box = await page.locator('.context-menu').first().boundingBox();
      if (!box) throw new Error('the menu is not shown');
      return box;
    }

    it('opened near the bottom-right corner stays inside the window', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        shellTest.contextMenu.openContextMenu(790, 590, ['Cut', 'Copy', 'Paste'].map((label) => ({ label })).concat([
          { label: 'Delete', dividerBefore: true } as { label: string },
        ]));
      });
      await expect.poll(async () => {
        const box = await menuBox();
        return box.x >= 0 && box.y >= 0 && box.x + box.width <= VIEWPORT.width && box.y + box.height <= VIEWPORT.height;
      }).toBe(true);
      expect(await page.locator('.context-menu').evaluate((element) => getComputedStyle(element).zIndex)).toBe('500');
    });

    it('taller than the window is placed inside it and scrolls to its last entry', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        const items = Array.from({ length: 40 }, (_, index) => ({
          label: `Entry ${index + 1}`,
          action: () => { shellTest.answers.chosen = `Entry ${index + 1}`; },
        }));
        shellTest.contextMenu.openContextMenu(100, 300, items);
      });
      await expect.poll(async () => (await menuBox()).y).toBe(0);
      const box = await menuBox();
      expect(box.y + box.height).toBeLessThanOrEqual(VIEWPORT.height);
      const last = page.getByRole('menuitem', { name: 'Entry 40' });
      await last.click();
      await expect(answer('chosen')).resolves.toBe('Entry 40');
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
    });

    it('opens a submenu beside its parent, inside the window, at the stacking order above the menu', async () => {
      await page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        shellTest.contextMenu.openContextMenu(700, 560, [
          { label: 'Rename' },
          { label: 'Add', children: [{ label: 'Text', action: () => { shellTest.answers.added = 'Text'; } }, { label: 'Image' }] },
        ]);
      });
      await page.getByRole('menuitem', { name: 'Add' }).hover();
      const submenu = page.locator('.context-submenu');
      await expect.poll(() => submenu.isVisible()).toBe(true);
      expect(await submenu.evaluate((element) => getComputedStyle(element).zIndex)).toBe('501');
      const box = await submenu.boundingBox();
      expect(box && box.x >= 0 && box.x + box.width <= VIEWPORT.width && box.y + box.height <= VIEWPORT.height).toBe(true);
      await page.getByRole('menuitem', { name: 'Text' }).click();
      await expect(answer('added')).resolves.toBe('Text');
    });

    it('is worked from the keyboard and gives the focus back to where it was', async () => {
      const open = () => page.evaluate(() => {
        const { shellTest } = window as unknown as ShellWindow;
        let opener = document.querySelector<HTMLButtonElement>('#menu-opener');
        if (!opener) {
          opener = document.createElement('button');
          opener.id = 'menu-opener';
          opener.textContent = 'Opener';
          document.body.append(opener);
        }
        opener.focus();
        shellTest.contextMenu.openContextMenu(100, 100, [
          { label: 'Cut' },
          { label: 'Gone', disabled: true },
          { label: 'Add', children: [{ label: 'Text', action: () => { shellTest.answers.added = 'Text'; } }, { label: 'Image' }] },
        ]);
      });
      const focused = () => page.evaluate(() => {
        const active = document.activeElement as HTMLElement | null;
        return { text: active?.textContent?.trim() ?? '', ring: active ? getComputedStyle(active).outlineStyle : '' };
      });
      await page.keyboard.press('Shift');
      await open();
      await expect.poll(focused).toEqual({ text: 'Cut', ring: 'solid' });
      const steps: [string, string][] = [
        // Down passes over the disabled entry and goes round the end; Up goes back round.
        ['ArrowDown', 'Add'], ['ArrowDown', 'Cut'], ['ArrowUp', 'Add'], ['End', 'Add'], ['Home', 'Cut'], ['ArrowUp', 'Add'],
        // Right goes into the submenu and Left back out of it.
        ['ArrowRight', 'Text'], ['ArrowDown', 'Image'], ['ArrowLeft', 'Add'],
      ];
      for (const [key, expected] of steps) {
        await page.keyboard.press(key);
        await expect.poll(async () => (await focused()).text).toBe(expected);
      }
      expect(await page.locator('.context-submenu').count()).toBe(0);
      await page.keyboard.press('Enter');
      await expect.poll(async () => (await focused()).text).toBe('Text');
      await page.keyboard.press('Enter');
      await expect(answer('added')).resolves.toBe('Text');
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
      expect((await focused()).text).toBe('Opener');
      // Escape closes it too, with the focus back where it was; Tab closes it and goes on from there.
      await open();
      await expect.poll(async () => (await focused()).text).toBe('Cut');
      await page.keyboard.press('Escape');
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
      expect((await focused()).text).toBe('Opener');
      await open();
      await expect.poll(async () => (await focused()).text).toBe('Cut');
      await page.keyboard.press('Tab');
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
      expect((await focused()).text).not.toBe('Cut');
    });

    it('closes on a click elsewhere and on Escape', async () => {
      const open = () => page.evaluate(() => {
        (window as unknown as ShellWindow).shellTest.contextMenu.openContextMenu(10, 10, [{ label: 'Only', disabled: true }]);
      });
      await open();
      await page.getByRole('menuitem', { name: 'Only' }).click({ force: true });
      await expect.poll(() => page.locator('.context-menu').count()).toBe(1);
      await page.mouse.click(600, 500);
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
      await open();
      await page.keyboard.press('Escape');
      await expect.poll(() => page.locator('.context-menu').count()).toBe(0);
    });
  });

  describe('tooltip', () => {
    // Time stands still between the steps, so a busy machine cannot carry it past the delay.
    beforeEach(async () => {
      await openPage((target) => target.clock.install({ time: 0 }));
      // Far enough ahead that even a slow page load is behind it.
      await page.clock.pauseAt(60_000);
    });

    it('appears 750 ms after the pointer enters and not before', async () => {
      await page.hover('#tip-target');
      await page.clock.runFor(700);
      await expect.poll(() => page.locator('.app-tooltip').count()).toBe(0);
      await page.clock.runFor(100);
      const tip = page.locator('.app-tooltip');
      await expect.poll(() => tip.textContent()).toBe('Saves the scene');
      await expect.poll(() => tip.getAttribute('class')).toMatch(/visible/);
      expect(await tip.evaluate((element) => getComputedStyle(element).zIndex)).toBe('9999');
      const tipBox = await tip.boundingBox();
      const targetBox = await page.locator('#tip-target').boundingBox();
      expect(tipBox && targetBox && tipBox.y + tipBox.height <= targetBox.y).toBe(true);
      await page.mouse.move(700, 500);
      await expect.poll(() => page.locator('.app-tooltip').count()).toBe(0);
    });

    it('shows nothing when the element is clicked before the delay', async () => {
      await page.hover('#tip-target');
      await page.clock.runFor(300);
      await page.mouse.down();
      await page.mouse.up();
      await page.clock.runFor(1000);
      await expect.poll(() => page.locator('.app-tooltip').count()).toBe(0);
    });
  });

  describe('theme', () => {
    beforeEach(() => openPage());

    it('starts dark and repaints from the palette when switched', async () => {
      const colours = () => page.evaluate(() => {
        const shown = (window as unknown as ShellWindow).shellTest;
        shown.contextMenu.openContextMenu(10, 10, [{ label: 'Entry' }]);
        return { theme: shown.getTheme(), body: getComputedStyle(document.body).backgroundColor };
      });
      await expect(colours()).resolves.toEqual({ theme: 'dark', body: 'rgb(18, 18, 18)' });
      const menu = page.locator('.context-menu');
      await expect.poll(() => menu.evaluate((element) => getComputedStyle(element).backgroundColor)).toBe('rgb(63, 63, 63)');

      await page.evaluate(() => (window as unknown as ShellWindow).shellTest.setTheme('light'));
      await expect(colours()).resolves.toEqual({ theme: 'light', body: 'rgb(250, 250, 250)' });
      await expect.poll(() => menu.evaluate((element) => getComputedStyle(element).backgroundColor)).toBe('rgb(242, 242, 242)');
      expect(await page.evaluate(() => localStorage.getItem('app_settings_theme'))).toBe('"light"');

      await page.reload();
      await page.waitForSelector('body[data-ready="true"]');
      expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('light');
    });
  });
});
