// A story published by another tool, imported through the real editor page (dist/), then
// played: in the story preview from its start node through a link, and, built into a
// game around the chapter file the import wrote, in the game's own Revealer.
import { existsSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { chooseFromBrandMenu } from './support/editorRoad';
import { openGameSession, type GameSession } from './support/gameSession';
import { graphNodeBox, openChapterFile, openTemplateProject, readProjectFile, type StoryPage } from './support/storyRoad';
import { buildFixtureGame } from '../support/builtGame';

const repoRoot = resolve(__dirname, '../..');
const SHARED_FIXTURES = [resolve(repoRoot, '..', 'shared', 'fixtures', 'imports'), '/work/shared/fixtures/imports'].find((folder) => existsSync(folder));
const PUBLISHED = 'twine-published-example.html';
const CHAPTER_PATH = 'assets/chapters/twineexample.kvcp';

const site = useEditorSite({ enabled: SHARED_FIXTURES !== undefined });
let session: StoryPage | undefined;
let game: GameSession | undefined;

// Registered after the site's hooks, so it runs before they close the browser.
afterAll(async () => {
  await session?.context.close();
  await game?.close();
});

async function importPublished(page: Page): Promise<void> {
  const chooser = page.waitForEvent('filechooser');
  await chooseFromBrandMenu(page, 'Import', 'Twine File');
  await (await chooser).setFiles({ name: PUBLISHED, mimeType: 'text/html', buffer: readFileSync(join(SHARED_FIXTURES ?? '', PUBLISHED)) });
  const dialog = page.getByRole('dialog').filter({ hasText: 'Story imported' });
  await dialog.waitFor();
  expect(await dialog.locator('.dialog-message').innerText()).toContain(CHAPTER_PATH);
  await dialog.getByRole('button', { name: 'OK' }).click();
}

const skipped = SHARED_FIXTURES ? '' : ' (skipped: no shared/fixtures/imports beside the repository)';

describe.skipIf(!SHARED_FIXTURES)(`a published Twine story imported and played${skipped}`, () => {
  it('plays in the story preview from its start through a link into the next passage', async () => {
    session = await openTemplateProject(site.browser, site.url);
    const { page } = session;
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await importPublished(page);
    await openChapterFile(page, 'twineexample.kvcp');
    for (const id of ['start', 'another_passage', 'a_third_passage', 'a_fourth_passage', 'a_fifth_passage']) await graphNodeBox(page, id).waitFor();

    await graphNodeBox(page, 'start').dblclick();
    await page.getByRole('button', { name: 'Play from this node' }).click();
    const text = page.locator('[data-preview-text]');
    // Revealed a character at a time; a busy machine may take a while.
    const shows = (expected: string) => expect.poll(() => text.textContent()).toBe(expected);
    await shows('Another passage\n\nA third passage');
    await page.locator('.preview-word[data-action="another_passage"]', { hasText: 'Another' }).click();
    await shows('A fourth passage\n\nA third passage');
    await page.locator('.preview-word[data-action="a_fourth_passage"]', { hasText: 'fourth' }).click();
    await shows('A fifth passage');
    await page.screenshot({ path: join(tmpdir(), 'imported-story-preview.png') });
    expect(errors).toEqual([]);
  });

  it('plays in a built game from the chapter file the import wrote', async () => {
    if (!session) throw new Error('importedStoryPlay: the chapter was not imported in the editor');
    const written = await readProjectFile(session, CHAPTER_PATH);
    expect(written).not.toBeNull();
    // A game whose scene reveals the chapter of assets/story/Meeting.kvcp, now the imported one.
    game = await openGameSession(await buildFixtureGame({
      fixture: 'revealer-scene',
      change: (files) => { files.set('assets/story/Meeting.kvcp', new TextEncoder().encode(written ?? '')); },
    }));
    const page = await game.browser.newPage({ viewport: { width: 800, height: 450 } });
    const problems: string[] = [];
    page.on('pageerror', (error) => problems.push(error.message));
    await page.goto(game.url);
    const story = page.locator('.scene-tex-story0001');
    await expect.poll(() => story.innerText()).toMatch(/^Another passage\s+A third passage$/);
    await page.locator('.style-link', { hasText: 'Another' }).first().click();
    await expect.poll(() => story.innerText()).toMatch(/^A fourth passage\s+A third passage$/);
    await page.screenshot({ path: join(tmpdir(), 'imported-story-game.png') });
    expect(problems).toEqual([]);
  });
});

