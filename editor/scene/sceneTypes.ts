// The records of a 2D scene file (.kvsc) and its node tree.

export type LengthUnit = 'px' | '%';

export const NODE_TYPES = [
  'container', 'text', 'image', 'video', 'button', 'slider', 'checkbox', 'textinput',
  'scene', 'scene3d', 'spine', 'marker', 'animator', 'particles',
] as const;
export type NodeType = (typeof NODE_TYPES)[number];

export type NodeProps = Record<string, unknown>;

export interface SceneNode {
  id: string;
  name: string;
  type: string;
  visible: boolean;
  userSelect: boolean;
  locked?: boolean;
  x: number;
  y: number;
  w: number;
  h: number;
  xUnit?: LengthUnit;
  yUnit?: LengthUnit;
  wUnit?: LengthUnit;
  hUnit?: LengthUnit;
  rotation: number;
  scaleX?: number;
  scaleY?: number;
  skewX?: number;
  skewY?: number;
  originX?: number;
  originY?: number;
  opacity: number;
  zIndex: number;
  props: NodeProps;
  children: SceneNode[];
}

export interface SceneFile {
  version: number;
  name: string;
  description: string;
  refImage?: { path: string };
  root: SceneNode;
}

export const NODE_EVENT_NAMES = [
  'click', 'mouseenter', 'mouseleave', 'mousedown', 'mouseup', 'contextmenu', 'focus', 'blur', 'keydown', 'keyup',
] as const;
export type NodeEventName = (typeof NODE_EVENT_NAMES)[number];

export interface NodeEvent { event: NodeEventName; handler: string }
export interface NodeState { name: string; css: string[] }
export interface CssGroup { selector: string; css: string[] }
export interface KeyframesRule { key: string; animation: string }

export type SceneVarType = 'string' | 'number' | 'bool' | 'file';
export type SceneVarFileType = 'chapter' | 'scene' | 'image' | 'audio' | 'character';
export interface SceneVarDef {
  key: string;
  type: SceneVarType;
  fileType?: SceneVarFileType;
  default: string | number | boolean;
}

export const ROOT_ID = '__root__';
