// The editor page in other languages, in Chromium: the language is chosen in Preferences and
// every shown text follows at once, in the hub, the frame, its dialogs and an open window.
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { readFixtureProject } from '../support/fixtureProject';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu, openProjectFromHub, seedBrowserProject } from './support/editorRoad';

const PROJECT = 'Sprachprobe';

describe('the editor in German and Japanese', () => {
  const site = useEditorSite();
  let page: Page;

  const preferencesWindow = (title: string) => page.getByRole('dialog', { name: title, exact: true });
  async function chooseLanguage(window: string, tab: string, code: string): Promise<void> {
    await preferencesWindow(window).getByRole('tab', { name: tab, exact: true }).click();
    await preferencesWindow(window).getByRole('combobox').selectOption(code);
  }

  beforeAll(async () => {
    page = await site.browser.newPage({ viewport: { width: 1400, height: 900 } });
    await page.goto(site.url);
    // Without a start scene, Play answers with a dialog rather than a preview.
    const files = readFixtureProject('build-project');
    const settings = JSON.parse(new TextDecoder().decode(files.get('project.json')));
    delete settings['build.startScene'];
    files.set('project.json', new TextEncoder().encode(JSON.stringify({ ...settings, name: PROJECT })));
    await seedBrowserProject(page, 'sprachprobe', files);
    await page.reload();
  });

  it('switches the hub to German from its Preferences, the window itself included', async () => {
    await page.locator('.hub-brand').click();
    await page.locator('.context-menu').getByText('Preferences', { exact: true }).click();
    await chooseLanguage('Preferences', 'Language', 'de');
    await preferencesWindow('Einstellungen').getByRole('tab', { name: 'Sprache', exact: true }).waitFor();
    await page.getByRole('tab', { name: 'Meine Projekte' }).waitFor();
    await expect(page.locator('.hub-button-primary').textContent()).resolves.toContain('Neues Projekt');
    await preferencesWindow('Einstellungen').getByRole('button', { name: 'Schließen' }).click();
    // The choice is the stored setting, so the next start comes up in German too.
    await page.reload();
    await page.getByRole('tab', { name: 'Meine Projekte' }).waitFor();
  });

  it('shows the frame, a dialog and a window in German, with English where the table has no text', async () => {
    await openProjectFromHub(page, PROJECT);
    await page.getByRole('button', { name: 'Abspielen' }).click();
    const warning = page.getByRole('dialog', { name: 'Keine Startszene festgelegt' });
    await warning.waitFor();
    await expect(warning.textContent()).resolves.toContain('Projekteinstellungen → Erstellen');
    // Answering it opens the project settings, a window of the frame.
    await warning.getByRole('button', { name: 'OK' }).click();
    const settings = page.getByRole('dialog', { name: 'Projekteinstellungen', exact: true });
    await settings.waitFor();
    await settings.getByRole('tab', { name: 'Anzeige' }).waitFor();
    // The engine-module tab has no German text: it shows the English one, never a key path.
    await settings.getByRole('tab', { name: 'Modules', exact: true }).waitFor();
    await expect(page.locator('body').textContent()).resolves.not.toMatch(/projectSettings\.|projectEditor\./);
  });

  it('switches an open frame to Japanese at once, its open window and its next dialog included', async () => {
    await chooseFromBrandMenu(page, 'Einstellungen');
    await chooseLanguage('Einstellungen', 'Sprache', 'ja');
    await preferencesWindow('環境設定').waitFor();
    await page.getByRole('dialog', { name: 'プロジェクト設定', exact: true }).getByRole('tab', { name: '表示' }).waitFor();
    await page.locator('.frame-brand').click();
    await page.locator('.context-menu').getByText('スタイルマネージャー', { exact: true }).waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'プレイ' }).click();
    await page.getByRole('dialog', { name: '開始シーンが設定されていません' }).waitFor();
  });

  it('draws the Japanese glyphs themselves, not one replacement box for every character', async () => {
    // Without a font for them every ideograph and kana is the same box, so two different labels
    // of equal length look alike; with one, their pixels differ.
    await page.getByRole('dialog', { name: '開始シーンが設定されていません' }).waitFor();
    const title = page.locator('.dialog-title');
    const drawn = async (text: string) => {
      await title.evaluate((element, shown) => { element.textContent = shown; }, text);
      return (await title.screenshot()).toString('base64');
    };
    const labels = [await drawn('開始シーン'), await drawn('設定を保存'), await drawn('\u{E000}\u{E001}\u{E002}\u{E003}\u{E004}')];
    expect(new Set(labels).size).toBe(3);
  });
});
