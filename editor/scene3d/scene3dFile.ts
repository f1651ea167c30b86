// Reading and writing .kv3d files: JSON indented by two spaces, the keys in a fixed order.
import { defaultEnvironment3D, ROOT_ID_3D, type Scene3DFile, type SceneNode3D } from './scene3dTypes';

/** The root of an empty 3D scene, with the default environment. */
export function createScene3DRoot(): SceneNode3D {
  return {
    id: ROOT_ID_3D, name: 'Scene', type: 'group', visible: true,
    x: 0, y: 0, z: 0, rotationX: 0, rotationY: 0, rotationZ: 0, scaleX: 1, scaleY: 1, scaleZ: 1,
    props: { ...defaultEnvironment3D() }, children: [],
  };
}

export type Scene3DParseResult = { ok: true; file: Scene3DFile } | { ok: false; error: string };

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

const NUMBER_FIELDS = ['x', 'y', 'z', 'rotationX', 'rotationY', 'rotationZ', 'scaleX', 'scaleY', 'scaleZ'] as const;
const NUMBER_DEFAULTS: Record<(typeof NUMBER_FIELDS)[number], number> = {
  x: 0, y: 0, z: 0, rotationX: 0, rotationY: 0, rotationZ: 0, scaleX: 1, scaleY: 1, scaleZ: 1,
};

/** A node of a read file with every field present and typed; null when it is no node at all. */
function readNode(value: unknown, where: string): { node: SceneNode3D } | { error: string } {
  if (!isObject(value)) return { error: `${where} is not an object` };
  if (typeof value.id !== 'string' || typeof value.type !== 'string') return { error: `${where} has no id or type` };
  if (value.children !== undefined && !Array.isArray(value.children)) return { error: `${where}.children is not a list` };
  const children: SceneNode3D[] = [];
  for (const [i, child] of ((value.children ?? []) as unknown[]).entries()) {
    const read = readNode(child, `${where}.children[${i}]`);
    if ('error' in read) return read;
    children.push(read.node);
  }
  const node: SceneNode3D = {
    id: value.id,
    name: typeof value.name === 'string' ? value.name : value.id,
    type: value.type,
    visible: value.visible !== false,
    ...Object.fromEntries(NUMBER_FIELDS.map((key) => {
      const v = value[key];
      return [key, typeof v === 'number' && Number.isFinite(v) ? v : NUMBER_DEFAULTS[key]];
    })) as Record<(typeof NUMBER_FIELDS)[number], number>,
    props: isObject(value.props) ? value.props : {},
    children,
  };
  if (value.locked === true) node.locked = true;
  return { node };
}

export function parseScene3DFile(text: string): Scene3DParseResult {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch (e) {
    return { ok: false, error: `not valid JSON: ${e instanceof Error ? e.message : String(e)}` };
  }
  if (!isObject(data)) return { ok: false, error: 'the file does not hold an object' };
  const read = readNode(data.root, 'root');
  if ('error' in read) return { ok: false, error: read.error };
  const root = read.node;
  root.props = { ...defaultEnvironment3D(), ...root.props };
  return {
    ok: true,
    file: {
      version: typeof data.version === 'number' ? data.version : 1,
      name: typeof data.name === 'string' ? data.name : '',
      description: typeof data.description === 'string' ? data.description : '',
      root,
    },
  };
}

/** A node with its keys in the file's order, whatever order the edited object has. */
function orderedNode(node: SceneNode3D): Record<string, unknown> {
  const out: Record<string, unknown> = { id: node.id, name: node.name, type: node.type, visible: node.visible };
  if (node.locked !== undefined) out.locked = node.locked;
  for (const key of NUMBER_FIELDS) out[key] = node[key];
  out.props = node.props;
  out.children = node.children.map(orderedNode);
  return out;
}

export function serializeScene3DFile(file: Scene3DFile): string {
  return JSON.stringify({ version: file.version, name: file.name, description: file.description, root: orderedNode(file.root) }, null, 2);
}
