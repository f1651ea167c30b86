import { ROOT_ID, type SceneFile, type SceneNode } from './sceneTypes';

/** The root of a scene that has nothing in it yet. */
export function createSceneRoot(): SceneNode {
  return {
    id: ROOT_ID, name: 'Scene', type: 'container', visible: true, userSelect: true,
    x: 0, y: 0, w: 1280, h: 720, rotation: 0, opacity: 1, zIndex: 0, props: {}, children: [],
  };
}

/** The document of a new scene file. */
export function newSceneFile(): SceneFile {
  const root = createSceneRoot();
  root.props = { bgColor: 'rgba(1, 1, 1, 0)' };
  return { version: 1, name: '', description: '', root };
}

export type SceneParseResult = { ok: true; file: SceneFile } | { ok: false; error: string };

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

function checkNode(value: unknown, where: string): string | null {
  if (!isObject(value)) return `${where} is not an object`;
  if (typeof value.id !== 'string' || typeof value.type !== 'string') return `${where} has no id or type`;
  if (value.children !== undefined && !Array.isArray(value.children)) return `${where}.children is not a list`;
  const children = (value.children ?? []) as unknown[];
  for (let i = 0; i < children.length; i++) {
    const error = checkNode(children[i], `${where}.children[${i}]`);
    if (error) return error;
  }
  return null;
}

function fillNode(node: SceneNode): void {
  if (!isObject(node.props)) node.props = {};
  if (!Array.isArray(node.children)) node.children = [];
  node.children.forEach(fillNode);
}

/**
 * Reads a scene file's text. A text that is not a scene is an error value, so the caller can
 * keep the file untouched instead of replacing it with an empty scene.
 */
export function parseSceneFile(text: string): SceneParseResult {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch (e) {
    return { ok: false, error: `not valid JSON: ${(e as Error).message}` };
  }
  if (!isObject(data)) return { ok: false, error: 'not a scene object' };
  const error = checkNode(data.root, 'root');
  if (error) return { ok: false, error };
  const root = data.root as unknown as SceneNode;
  fillNode(root);
  const refImage = isObject(data.refImage) && typeof data.refImage.path === 'string' ? { path: data.refImage.path } : { path: '' };
  return {
    ok: true,
    file: {
      version: typeof data.version === 'number' ? data.version : 1,
      name: typeof data.name === 'string' ? data.name : '',
      description: typeof data.description === 'string' ? data.description : '',
      refImage,
      root,
    },
  };
}

/** The file text: fields in their order, indented by two spaces. */
export function serializeSceneFile(file: SceneFile): string {
  const ordered: SceneFile = {
    version: file.version,
    name: file.name,
    description: file.description,
    refImage: { path: file.refImage?.path ?? '' },
    root: file.root,
  };
  return JSON.stringify(ordered, null, 2);
}
