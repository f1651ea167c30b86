// Fills the new-file defaults with the fields each create operation sets. A default
// that does not parse is written unchanged; the shared script is never parsed.
import { isJsonObject, toDocumentJson, type JsonObject } from '../documentJson';
import { getFileDefault } from '../fileDefaults';

function fillJsonDefault(resource: string, fill: (document: JsonObject) => void): string {
  const text = getFileDefault(resource) ?? '';
  let document: unknown;
  try {
    document = JSON.parse(text);
  } catch {
    console.warn(`fileDefaultFill: the default ${resource} is not JSON; it is written as it is`);
    return text;
  }
  if (!isJsonObject(document)) return text;
  fill(document);
  return toDocumentJson(document);
}

function rootOf(document: JsonObject): JsonObject {
  if (!isJsonObject(document.root)) document.root = {};
  return document.root as JsonObject;
}

/** A new 2D scene named `base`, its root as large as the project's display. */
export function newSceneText(base: string, width: number, height: number): string {
  return fillJsonDefault('scene.kvsc', (document) => {
    document.name = base;
    const root = rootOf(document);
    root.name = base;
    root.w = width;
    root.h = height;
  });
}

export function newScene3DText(base: string): string {
  return fillJsonDefault('scene.kv3d', (document) => {
    document.name = base;
    rootOf(document).name = base;
  });
}

export function newChapterText(base: string, id: string = crypto.randomUUID()): string {
  return fillJsonDefault('chapter.kvcp', (document) => {
    document.name = base;
    document.id = id;
  });
}

/** The key a new character gets from its name: "Old Tom!" gives "old_tom". */
export function characterKeyFromName(name: string): string {
  return name.replace(/[^A-Za-z0-9_\s]/g, ' ').trim().toLowerCase().replace(/ /g, '_');
}

export function newCharacterText(base: string): string {
  return fillJsonDefault('character.kvch', (document) => {
    document.name = base;
    document.key = characterKeyFromName(base);
  });
}

export function newSceneScriptText(): string {
  return getFileDefault('script.kvss') ?? '';
}
