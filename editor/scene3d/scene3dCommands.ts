// The 3D scene editor's command table: the tree's node context menu and the window's keys
// read it.
import type { Command, CommandContext } from '../shell/commandTable';
import { NODE_DEFS3D } from './nodeDefs3D';
import type { TransformMode3D } from './scene3dEditStore';
import { ROOT_ID_3D, type Node3DType, type SceneNode3D } from './scene3dTypes';

/** What the rows act on. */
export interface Scene3dActions extends CommandContext {
  /** The node acted on: the context menu's node, or the selected node for a key. */
  target: SceneNode3D | null;
  addNode(type: Node3DType, parentId: string): void;
  duplicateById(id: string): void;
  deleteById(id: string): void;
  save(): void;
  setTransformMode(mode: TransformMode3D): void;
}

export type Scene3dCommand = Command<Scene3dActions>;

const isNode = (a: Scene3dActions): boolean => a.target !== null && a.target.id !== ROOT_ID_3D;

const addRows: readonly Scene3dCommand[] = NODE_DEFS3D.map((def) => ({
  id: `add.${def.type}`,
  labelKey: `scene3dEditor.nodeTypes.${def.label}`,
  run: (a) => { if (a.target) a.addNode(def.type, a.target.id); },
}));

const gizmoMode = (id: TransformMode3D, key: string): Scene3dCommand => ({
  id, keys: [{ key }], keepsDefault: true, run: (a) => a.setTransformMode(id),
});

export const SCENE3D_COMMANDS: readonly Scene3dCommand[] = [
  { id: 'addObject', labelKey: 'scene3dEditor.ctx.addObject', shown: (a) => a.target !== null, children: addRows },
  {
    id: 'lock',
    labelKey: (a) => (a.target?.locked ? 'sceneEditor.ctx.unlock' : 'sceneEditor.ctx.lock'),
    dividerBefore: true,
    shown: isNode,
    enabled: isNode,
    run: (a) => { if (a.target) a.target.locked = !a.target.locked; },
  },
  {
    id: 'duplicate',
    labelKey: 'fileManager.ctx.duplicate',
    keys: [{ key: 'd', mod: true }],
    keysInText: true,
    shown: isNode,
    enabled: isNode,
    run: (a) => { if (a.target) a.duplicateById(a.target.id); },
  },
  {
    id: 'delete',
    labelKey: 'common.delete',
    danger: true,
    keys: [{ key: 'Delete', mod: 'either' }, { key: 'Backspace', mod: 'either' }],
    shown: isNode,
    enabled: isNode,
    run: (a) => { if (a.target) a.deleteById(a.target.id); },
  },
  { id: 'save', keys: [{ key: 's', mod: true }], keysInText: true, run: (a) => a.save() },
  gizmoMode('translate', 'w'),
  gizmoMode('rotate', 'e'),
  gizmoMode('scale', 'r'),
];
