import type { NodeType } from './sceneTypes';

export interface NodeDef {
  type: NodeType;
  /** Key under "sceneEditor.nodeTypes." */
  label: string;
  color: string;
  w: number;
  h: number;
  /** Editor type whose engine module must be enabled for the type to be offered. */
  requiresEditorType?: string;
}

/** The node types in the order the add menus list them. */
export const NODE_DEFS: readonly NodeDef[] = [
  { type: 'container', label: 'container', color: '#7c6ff7', w: 400, h: 300 },
  { type: 'text', label: 'text', color: '#22d3ee', w: 320, h: 80 },
  { type: 'image', label: 'image', color: '#4ade80', w: 256, h: 256 },
  { type: 'video', label: 'video', color: '#fb923c', w: 400, h: 225 },
  { type: 'button', label: 'button', color: '#f59e0b', w: 220, h: 80 },
  { type: 'slider', label: 'slider', color: '#60a5fa', w: 220, h: 24 },
  { type: 'checkbox', label: 'checkbox', color: '#34d399', w: 160, h: 24 },
  { type: 'textinput', label: 'textInput', color: '#f472b6', w: 220, h: 36 },
  { type: 'scene', label: 'sceneInstance', color: '#c084fc', w: 1280, h: 720 },
  { type: 'scene3d', label: 'scene3dInstance', color: '#4ade80', w: 480, h: 270, requiresEditorType: 'scene3d' },
  { type: 'spine', label: 'spine', color: '#d946ef', w: 300, h: 400, requiresEditorType: 'spineSkeleton' },
  { type: 'marker', label: 'marker', color: '#a3e635', w: 0, h: 0 },
  { type: 'animator', label: 'animator', color: '#f43f5e', w: 0, h: 0 },
  { type: 'particles', label: 'particles', color: '#eab308', w: 200, h: 200 },
];

const BY_TYPE = new Map<string, NodeDef>(NODE_DEFS.map((d) => [d.type, d]));

export function nodeDef(type: string): NodeDef | undefined {
  return BY_TYPE.get(type);
}

export function nodeColor(type: string): string {
  return BY_TYPE.get(type)?.color ?? '#888';
}

export function defaultNodeSize(type: string): { w: number; h: number } {
  const def = BY_TYPE.get(type);
  return def ? { w: def.w, h: def.h } : { w: 0, h: 0 };
}

/** Node types that take no children in the editor. */
export function acceptsChildren(type: string): boolean {
  return type !== 'scene' && type !== 'scene3d' && type !== 'spine';
}

/** The definitions offered with the given editor-type switch. */
export function visibleNodeDefs(isEditorTypeEnabled: (editorType: string) => boolean): NodeDef[] {
  return NODE_DEFS.filter((d) => !d.requiresEditorType || isEditorTypeEnabled(d.requiresEditorType));
}
