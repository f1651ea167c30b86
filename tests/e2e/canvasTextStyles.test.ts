// What the author lays out is what the game shows: every text node of the templates'
// scenes, drawn on the scene canvas of the real editor page and in the game built from the
// same template, resolves to the same font size, first font family, letter spacing, line
// height and colour.
import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import JSZip from 'jszip';
import type { Page } from 'playwright-core';
import { useEditorSite } from './support/editorSite';
import { serveFolder } from './support/staticServer';
import { openFromFileBrowser, createTemplateProject } from './support/editorRoad';
import { buildProjectGame, type BuiltGame } from '../support/builtGame';
import type { ProjectFiles } from '../support/fixtureProject';

declare const SceneManager: { SwitchScene(name: string, fadeDuration?: number, fadeHold?: number): Promise<void> };

interface TextLook {
  fontSize: string;
  family: string;
  letterSpacing: string;
  lineHeight: string;
  color: string;
}

interface SceneTexts {
  folder: string;
  name: string;
  key: string;
  ids: string[];
}

const site = useEditorSite();

async function templateFiles(template: string): Promise<ProjectFiles> {
  const zip = await JSZip.loadAsync(readFileSync(`project templates/${template}.zip`));
  const files: ProjectFiles = new Map();
  for (const entry of Object.values(zip.files)) if (!entry.dir) files.set(entry.name, await entry.async('uint8array'));
  return files;
}

/** Every scene file of the project with the ids of its own text nodes. */
function textScenes(files: ProjectFiles): SceneTexts[] {
  const scenes: SceneTexts[] = [];
  for (const [path, bytes] of files) {
    if (!path.startsWith('assets/') || !path.endsWith('.kvsc')) continue;
    const ids: string[] = [];
    const walk = (node: { id: string; type: string; children?: unknown[] }) => {
      if (node.type === 'text') ids.push(node.id);
      for (const child of node.children ?? []) walk(child as typeof node);
    };
    walk(JSON.parse(new TextDecoder().decode(bytes)).root);
    const name = path.slice(path.lastIndexOf('/') + 1, -'.kvsc'.length);
    if (ids.length) scenes.push({ folder: path.slice(0, path.lastIndexOf('/')), name, key: name.toLowerCase().replace(/ /g, '_'), ids });
  }
  return scenes;
}

/** The computed look of each element, by node id; the family is the first of the list, unquoted. */
function readLooks(page: Page, selectors: Record<string, string>): Promise<Record<string, TextLook | null>> {
  return page.evaluate((selectors) => Object.fromEntries(Object.entries(selectors).map(([id, selector]) => {
    const element = document.querySelector(selector);
    if (!element) return [id, null];
    const style = getComputedStyle(element);
    return [id, {
      fontSize: style.fontSize,
      family: style.fontFamily.split(',')[0].trim().replace(/^["']|["']$/g, ''),
      letterSpacing: style.letterSpacing,
      lineHeight: style.lineHeight,
      color: style.color,
    }];
  })), selectors);
}

async function newProject(template: string, name: string): Promise<Page> {
  const page = await (await site.browser.newContext({ viewport: { width: 1500, height: 950 } })).newPage();
  await page.goto(site.url);
  await createTemplateProject(page, template, name);
  return page;
}

async function canvasLooks(template: string, scenes: SceneTexts[]): Promise<Record<string, Record<string, TextLook | null>>> {
  const page = await newProject(template, `Looks ${template}`);
  const looks: Record<string, Record<string, TextLook | null>> = {};
  for (const scene of scenes) {
    await openFromFileBrowser(page, scene.folder, scene.name);
    await page.locator(`.scene-editor .scene-tree .tree-row[data-node-id="${scene.ids[0]}"]`).waitFor();
    // The node's own drawing, not the same id drawn again inside a sub-scene instance.
    const selectors = Object.fromEntries(scene.ids.map((id) => [id, `.canvas-stage [data-wrapper-id="${id}"] > .scene-node-${id} .node-text`]));
    await page.locator(Object.values(selectors)[0]).first().waitFor();
    looks[scene.key] = await readLooks(page, selectors);
  }
  await page.context().close();
  return looks;
}

async function gameLooks(files: ProjectFiles, name: string, scenes: SceneTexts[]): Promise<Record<string, Record<string, TextLook | null>>> {
  const game: BuiltGame = await buildProjectGame(files, name);
  const server = await serveFolder(game.dir);
  const page = await site.browser.newPage({ viewport: { width: 960, height: 540 } });
  const looks: Record<string, Record<string, TextLook | null>> = {};
  try {
    await page.goto(server.url);
    await page.waitForFunction(() => typeof SceneManager !== 'undefined' && document.querySelector('#scene-container > div'));
    for (const scene of scenes) {
      await page.evaluate((key) => SceneManager.SwitchScene(key, 0, 0), scene.key);
      await page.waitForFunction((key) => document.querySelector(`#scene-container > .${key.replace('.', '\\.')}-container`), scene.key);
      looks[scene.key] = await readLooks(page, Object.fromEntries(scene.ids.map((id) => [id, `#scene-container > div .scene-${id}`])));
    }
  } finally {
    await page.close();
    await server.close();
    await game.remove();
  }
  return looks;
}

describe('text on the canvas and in the game', () => {
  it.each(['basic_narrative', 'basic_template'])('looks the same for every text node of the %s template', async (template) => {
    const files = await templateFiles(template);
    const scenes = textScenes(files);
    expect(scenes.length).toBeGreaterThan(0);
    const [canvas, game] = await Promise.all([canvasLooks(template, scenes), gameLooks(files, template, scenes)]);
    for (const scene of scenes) for (const id of scene.ids) expect(game[scene.key][id], `${scene.key} ${id} in the game`).not.toBeNull();
    expect(canvas).toEqual(game);
  });
});
