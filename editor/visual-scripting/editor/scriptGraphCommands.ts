// The script graph editor's command table: the palette of the canvas's context menu, the
// menus of a node, a wire and a group, and the graph's keys. The graph's labels are its own
// English texts, not UI text keys, so every row names itself.
import { commandMenu, type Command } from '../../shell/commandTable';
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import { SCRIPT_NODE_CATEGORIES, scriptNodesOfCategory } from '../catalogue';

const named = <C>(text: string | ((context: C) => string)) => (context: C) => (typeof text === 'string' ? text : text(context));

/** The menu entries of `rows` bound to `context`; every row carries its own text. */
export function graphMenu<C>(rows: readonly Command<C>[], context: C): ContextMenuItem[] {
  return commandMenu(rows, context, (key) => key);
}

/** Empty canvas: the palette, adding at the point the menu was opened on. */
export interface PaletteActions {
  addNode(type: string): void;
}

export const PALETTE_MENU: readonly Command<PaletteActions>[] = SCRIPT_NODE_CATEGORIES.map((category) => ({
  id: `category.${category}`,
  label: named(category),
  children: scriptNodesOfCategory(category).map((spec) => ({
    id: `add.${spec.type}`,
    label: named(spec.label),
    run: (a: PaletteActions) => a.addNode(spec.type),
  })),
}));

/** A node's menu, over the selection the node belongs to. */
export interface NodeMenuActions {
  hasNote: boolean;
  /** More than one node is selected; the entries say "Nodes". */
  many: boolean;
  editNote(): void;
  removeNote(): void;
  duplicate(): void;
  remove(): void;
}

export const NODE_MENU: readonly Command<NodeMenuActions>[] = [
  { id: 'editNote', label: named((a) => (a.hasNote ? 'Edit Note' : 'Add Note')), run: (a) => a.editNote() },
  { id: 'removeNote', label: named('Remove Note'), shown: (a) => a.hasNote, run: (a) => a.removeNote() },
  { id: 'duplicateNodes', label: named((a) => (a.many ? 'Duplicate Nodes' : 'Duplicate Node')), run: (a) => a.duplicate() },
  { id: 'deleteNodes', label: named((a) => (a.many ? 'Delete Nodes' : 'Delete Node')), danger: true, run: (a) => a.remove() },
];

export interface EdgeMenuActions {
  remove(): void;
}

export const EDGE_MENU: readonly Command<EdgeMenuActions>[] = [
  { id: 'deleteConnection', label: named('Delete Connection'), danger: true, run: (a) => a.remove() },
];

export interface GroupMenuActions {
  rename(): void;
  remove(): void;
}

export const GROUP_MENU: readonly Command<GroupMenuActions>[] = [
  { id: 'renameGroup', label: named('Edit Name'), run: (a) => a.rename() },
  { id: 'deleteGroup', label: named('Delete Group'), danger: true, dividerBefore: true, run: (a) => a.remove() },
];

export interface GraphKeyActions {
  /** Deletes the selected nodes, or else the selected wire. */
  deleteSelection(): void;
}

export const GRAPH_KEYS: readonly Command<GraphKeyActions>[] = [
  {
    id: 'deleteSelection',
    keys: [{ key: 'Delete', mod: 'either' }, { key: 'Backspace', mod: 'either' }],
    run: (a) => a.deleteSelection(),
  },
];
