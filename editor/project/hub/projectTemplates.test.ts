// The template zips the hub offers: each matches its source folder, its registry and its
// files agree, and a project made from it builds with its start scene.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import JSZip from 'jszip';
import { describe, expect, it, vi } from 'vitest';
import { readOnlyBackend, type ProjectFiles } from '../../../tests/support/fixtureProject';
import { buildGame, defaultBuildEnvironment } from '../../build/pipeline';
import { checkSceneScriptSyntax } from '../../scene/script/sceneScriptSyntax';
import { renameNode } from '../../story/model/chapterLinks';
import type { Chapter } from '../../story/model/chapterTypes';
import { deriveLinks } from '../../story/model/storyLinks';
import { PROJECT_TEMPLATES, getProjectTemplateZip } from './projectTemplates';

const TEMPLATES_DIR = fileURLToPath(new URL('../../../project templates/', import.meta.url));
const SPLASH_PACK = readFileSync(fileURLToPath(new URL('../../../splash screens/korvel.zip', import.meta.url)));

vi.setConfig({ testTimeout: 30000 });

function folderFiles(dir: string): ProjectFiles {
  const files: ProjectFiles = new Map();
  const walk = (folder: string) => {
    for (const name of readdirSync(folder).sort()) {
      const path = join(folder, name);
      if (statSync(path).isDirectory()) walk(path);
      else files.set(relative(dir, path).split(sep).join('/'), new Uint8Array(readFileSync(path)));
    }
  };
  walk(dir);
  return files;
}

async function zipFiles(id: string): Promise<ProjectFiles> {
  const zip = await JSZip.loadAsync(readFileSync(join(TEMPLATES_DIR, `${id}.zip`)));
  const files: ProjectFiles = new Map();
  for (const entry of Object.values(zip.files)) if (!entry.dir) files.set(entry.name, await entry.async('uint8array'));
  return files;
}

const json = <T>(files: ProjectFiles, path: string): T => JSON.parse(new TextDecoder().decode(files.get(path)!)) as T;
interface Registry { version: number; assets: Record<string, { path: string; type: string; copyToBuild: boolean; props?: { fontFamily?: string } }> }

describe.each(PROJECT_TEMPLATES.map((template) => template.id))('the template %s', (id) => {
  it('is packed from its folder, byte for byte', async () => {
    const packed = await zipFiles(id);
    const folder = folderFiles(join(TEMPLATES_DIR, id));
    expect([...packed.keys()].sort()).toEqual([...folder.keys()].sort());
    for (const [path, bytes] of folder) expect(packed.get(path), path).toEqual(bytes);
  });

  it('registers every file under assets/ once, and nothing that is missing', async () => {
    const files = await zipFiles(id);
    const registry = json<Registry>(files, 'file-metas.json');
    expect(registry.version).toBe(1);
    const registered = Object.values(registry.assets).map((record) => record.path).sort();
    const assets = [...files.keys()].filter((path) => path.startsWith('assets/')).sort();
    expect(registered).toEqual(assets);
    expect(Object.keys(json<object>(files, 'project.json'))).toContain('name');
  });

  it('ships every font its text styles name, so no text falls back to the browser\'s font', async () => {
    const files = await zipFiles(id);
    const shipped = Object.values(json<Registry>(files, 'file-metas.json').assets)
      .filter((record) => record.type === 'font' && files.has(record.path)).map((record) => record.props?.fontFamily);
    const named = json<Array<{ font?: string }>>(files, 'styles.json').map((style) => style.font).filter((font) => font);
    expect(named.filter((font) => !shipped.includes(font))).toEqual([]);
  });

  it('names a start scene that exists and builds, with valid scene scripts', async () => {
    const files = await zipFiles(id);
    const settings = json<Record<string, unknown>>(files, 'project.json');
    const start = String(settings['build.startScene'] ?? '');
    for (const [path] of files) {
      if (!path.startsWith('assets/') || !path.endsWith('.kvsc')) continue;
      const script = json<{ root: { props: { script?: string } } }>(files, path).root.props.script;
      if (script) expect(checkSceneScriptSyntax(script), path).toBeNull();
    }
    if (id === 'blank') {
      expect(start).toBe('');
      return;
    }
    const registry = json<Registry>(files, 'file-metas.json');
    expect(Object.values(registry.assets).some((record) => record.type === 'scene' && record.path.endsWith(`/${start}.kvsc`))).toBe(true);
    const log: string[] = [];
    const result = await buildGame({
      targetId: 'html-basic', projectName: id, backend: readOnlyBackend(files), previewMode: true,
      onLog: (entry) => log.push(`${entry.level}: ${entry.message}`),
    }, {
      loadTemplates: defaultBuildEnvironment.loadTemplates,
      fetchEditorFile: async () => null,
      fetchSplashPack: async () => SPLASH_PACK.buffer.slice(SPLASH_PACK.byteOffset, SPLASH_PACK.byteOffset + SPLASH_PACK.byteLength),
    });
    expect(result.ok, log.join('\n')).toBe(true);
    expect(log.filter((line) => line.startsWith('warn') || line.startsWith('error'))).toEqual([]);
    const game = await JSZip.loadAsync(result.ok ? await result.zipBlob.arrayBuffer() : new ArrayBuffer(0));
    expect(game.file(`assets/scenes/${start.toLowerCase().replace(/ /g, '_')}.js`)).not.toBeNull();
  });
});

describe('the Basic Template\'s chapter', () => {
  const chapter = async () => json<Chapter>(await zipFiles('basic_template'), 'assets/chapters/Example Chapter.kvcp');

  it('holds six nodes whose stored links are the ones their markup makes, none broken', async () => {
    const { nodes } = await chapter();
    expect(nodes.map((node) => node.id)).toEqual(['start', 'options', 'scenes', 'characters', 'story', 'end']);
    expect(nodes.filter((node) => node.isStartNode).map((node) => node.id)).toEqual(['start']);
    const ids = new Set(nodes.map((node) => node.id));
    for (const node of nodes) {
      const derived = deriveLinks(node.content, ids);
      expect({ id: node.id, connections: node.connections, brokenLinks: node.brokenLinks })
        .toEqual({ id: node.id, connections: derived.connections, brokenLinks: [] });
    }
    // Every node but the start is reached from somewhere.
    const reached = new Set(nodes.flatMap((node) => node.connections));
    expect(nodes.filter((node) => !reached.has(node.id)).map((node) => node.id)).toEqual(['start']);
  });

  it('leaves the reader nowhere stuck: from every node but the end, the options and the end can still be reached', async () => {
    const { nodes } = await chapter();
    const next = new Map(nodes.map((node) => [node.id, node.connections]));
    const reachable = (from: string) => {
      const seen = new Set<string>();
      const todo = [...(next.get(from) ?? [])];
      for (let id = todo.pop(); id !== undefined; id = todo.pop()) {
        if (seen.has(id)) continue;
        seen.add(id);
        todo.push(...(next.get(id) ?? []));
      }
      return seen;
    };
    const stuck = nodes.filter((node) => node.id !== 'end').filter((node) => !reachable(node.id).has('options') || !reachable(node.id).has('end'));
    expect(stuck.map((node) => node.id)).toEqual([]);
  });

  it('renames its "options" node to Main Options as the authors\' guide shows', async () => {
    const held = await chapter();
    const holder = (text: string) => held.nodes.find((node) => node.content.includes(text));
    expect(held.nodes.filter((node) => node.content.includes('<link options>Go Back</link>')).map((node) => node.id)).toEqual(['scenes']);
    const characters = holder('[LinkOption(characters,Characters)]');
    expect(characters).toBeDefined();
    expect(renameNode(held, 'options', 'Main Options')).toBe('main_options');
    expect(holder('<link main_options>Go Back</link>')).toBeDefined();
    expect(characters!.content).toContain('[LinkOption(characters,Characters)]');
    expect(held.nodes.flatMap((node) => node.connections)).not.toContain('options');
  });
});

describe('getProjectTemplateZip', () => {
  it('fetches "<id>.zip" from the editor files and answers null for an unknown id', async () => {
    const asked: string[] = [];
    const fetcher = async (url: string) => {
      asked.push(url);
      return new Response(new Blob(['zip']));
    };
    expect(await (await getProjectTemplateZip('basic_template', fetcher))?.text()).toBe('zip');
    expect(asked[0]).toMatch(/basic_template\.zip$/);
    expect(await getProjectTemplateZip('toString', fetcher)).toBeNull();
    expect(await getProjectTemplateZip('missing', fetcher)).toBeNull();
    expect(await getProjectTemplateZip('blank', async () => new Response(null, { status: 404 }))).toBeNull();
  });
});
