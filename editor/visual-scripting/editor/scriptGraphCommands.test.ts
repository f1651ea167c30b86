import { describe, expect, it } from 'vitest';
import { runKey } from '../../shell/commandTable';
import { SCRIPT_NODE_CATEGORIES } from '../catalogue';
import { EDGE_MENU, GRAPH_KEYS, GROUP_MENU, NODE_MENU, PALETTE_MENU, graphMenu, type NodeMenuActions } from './scriptGraphCommands';

function nodeActions(hasNote: boolean, many: boolean, hit: string[]): NodeMenuActions {
  return {
    hasNote, many,
    editNote: () => hit.push('editNote'), removeNote: () => hit.push('removeNote'),
    duplicate: () => hit.push('duplicate'), remove: () => hit.push('remove'),
  };
}

describe('the script graph\'s menus', () => {
  it.each([
    [false, false, ['Add Note', 'Duplicate Node', 'Delete Node']],
    [true, false, ['Edit Note', 'Remove Note', 'Duplicate Node', 'Delete Node']],
    [true, true, ['Edit Note', 'Remove Note', 'Duplicate Nodes', 'Delete Nodes']],
  ])('a node with a note (%s), several selected (%s), offers %j', (hasNote, many, labels) => {
    const hit: string[] = [];
    const items = graphMenu(NODE_MENU, nodeActions(hasNote, many, hit));
    expect(items.map((item) => item.label)).toEqual(labels);
    expect(items.at(-1)?.danger).toBe(true);
    items.forEach((item) => item.action?.());
    expect(hit).toEqual(hasNote ? ['editNote', 'removeNote', 'duplicate', 'remove'] : ['editNote', 'duplicate', 'remove']);
  });

  it('offers the palette by category and adds the node chosen', () => {
    const added: string[] = [];
    const items = graphMenu(PALETTE_MENU, { addNode: (type) => added.push(type) });
    expect(items.map((item) => item.label)).toEqual([...SCRIPT_NODE_CATEGORIES]);
    items[0].children?.[0].action?.();
    expect(added).toHaveLength(1);
  });

  it('names the wire and group entries in the graph\'s own texts', () => {
    expect(graphMenu(EDGE_MENU, { remove: () => {} }).map((item) => [item.label, item.danger === true])).toEqual([['Delete Connection', true]]);
    expect(graphMenu(GROUP_MENU, { rename: () => {}, remove: () => {} }).map((item) => [item.label, item.dividerBefore])).toEqual([['Edit Name', false], ['Delete Group', true]]);
  });
});

describe('the script graph\'s keys', () => {
  it.each([
    ['Delete', {}, false, true],
    ['Backspace', { ctrlKey: true }, false, true],
    // A field of a node keeps its Backspace.
    ['Backspace', {}, true, false],
    ['d', {}, false, false],
  ])('%s (%o, in a field: %s) deletes the selection: %s', (key, modifiers, inText, deletes) => {
    let deleted = false;
    const event = { key, ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...modifiers, preventDefault: () => {} };
    expect(runKey(GRAPH_KEYS, event, () => ({ deleteSelection: () => { deleted = true; } }), inText)).toBe(deletes);
    expect(deleted).toBe(deletes);
  });
});
