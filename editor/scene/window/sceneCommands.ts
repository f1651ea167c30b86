// The 2D scene editor's command table: the node context menu of the tree and the canvas,
// and the window's keys, read it. Saving and undoing are page-wide keys of every document
// editor (`useDocumentEditorKeys`), not rows here.
import { defineComponent, h, markRaw, type Component } from 'vue';
import type { Command, CommandContext } from '../../shell/commandTable';
import { acceptsChildren } from '../nodeDefs';
import { ROOT_ID, type SceneNode } from '../sceneTypes';
import type { NodeMenuDef } from '../useNodeDefs';

/** What the rows act on. */
export interface SceneActions extends CommandContext {
  /** The node acted on: the context menu's node, or the selected node for a key. */
  target: SceneNode | null;
  /** The node types "Add Object" offers. */
  nodeDefs: readonly NodeMenuDef[];
  addNode(type: string, parentId: string): void;
  duplicateById(id: string): void;
  convertToScene(id: string): void;
  deleteById(id: string): void;
}

export type SceneCommand = Command<SceneActions>;

const isNode = (a: SceneActions): boolean => a.target !== null && a.target.id !== ROOT_ID;
const holdsChildren = (a: SceneActions): boolean => a.target !== null && acceptsChildren(a.target.type);

const icons = new Map<string, Component>();
/** A dot in the type's colour, made once per colour. */
function typeIcon(color: string): Component {
  let icon = icons.get(color);
  if (!icon) {
    icon = markRaw(defineComponent({
      render: () => h('span', { style: { display: 'inline-block', width: '8px', height: '8px', borderRadius: '50%', background: color } }),
    }));
    icons.set(color, icon);
  }
  return icon;
}

function addRows(a: SceneActions): SceneCommand[] {
  return a.nodeDefs.map((def) => ({
    id: `add.${def.type}`,
    label: () => def.label,
    icon: typeIcon(def.color),
    run: (b) => { if (b.target) b.addNode(def.type, b.target.id); },
  }));
}

export const SCENE_COMMANDS: readonly SceneCommand[] = [
  { id: 'addObject', labelKey: 'sceneEditor.ctx.addObject', shown: holdsChildren, children: addRows },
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
    id: 'convertToScene',
    labelKey: 'sceneEditor.ctx.convertToScene',
    shown: (a) => isNode(a) && holdsChildren(a),
    enabled: isNode,
    run: (a) => { if (a.target) a.convertToScene(a.target.id); },
  },
  {
    id: 'delete',
    labelKey: 'common.delete',
    danger: true,
    keys: [{ key: 'Delete' }, { key: 'Backspace' }],
    shown: isNode,
    enabled: isNode,
    run: (a) => { if (a.target) a.deleteById(a.target.id); },
  },
];
