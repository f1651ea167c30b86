// The entries of the chapter graph's context menus: a node (or the selection it is part
// of), a group frame and the empty canvas. The view hands in what each entry does.
import type { ContextMenuItem } from '../../shell/useContextMenu';
import type { StoryNode } from '../model';

export interface NodeMenuState {
  node: StoryNode;
  /** How many nodes the entries act on. */
  count: number;
  playing: boolean;
  /** A node the entries act on is the start node. */
  includesStart: boolean;
}

export interface NodeMenuActions {
  edit(): void;
  rename(): void;
  duplicate(): void;
  editNote(): void;
  removeNote(): void;
  fixBrokenLinks(): void;
  play(): void;
  setStart(): void;
  remove(): void;
}

export function nodeMenuItems(state: NodeMenuState, actions: NodeMenuActions, t: (key: string) => string): ContextMenuItem[] {
  const { node, count, playing, includesStart } = state;
  const many = count > 1;
  const hasNote = typeof node.note === 'string' && node.note !== '';
  return [
    { label: t('storyEditor.menu.edit'), action: actions.edit },
    { label: t('storyEditor.menu.rename'), action: actions.rename },
    { label: t(many ? 'storyEditor.menu.duplicateNodes' : 'storyEditor.menu.duplicate'), action: actions.duplicate },
    { label: t(hasNote ? 'storyEditor.menu.editNote' : 'storyEditor.menu.addNote'), action: actions.editNote },
    { label: t('storyEditor.menu.removeNote'), action: actions.removeNote, invisible: !hasNote },
    { label: t('storyEditor.menu.fixBrokenLinks'), action: actions.fixBrokenLinks, dividerBefore: true, disabled: node.brokenLinks.length === 0 },
    { label: t(playing ? 'storyEditor.menu.jumpHere' : 'storyEditor.menu.testFromHere'), action: actions.play },
    { label: t('storyEditor.menu.setAsStart'), action: actions.setStart, invisible: node.isStartNode === true },
    {
      label: t(many ? 'storyEditor.menu.deleteNodes' : 'storyEditor.menu.delete'),
      action: actions.remove, danger: true, dividerBefore: true, disabled: includesStart,
    },
  ];
}

export function groupMenuItems(actions: { rename(): void; remove(): void }, t: (key: string) => string): ContextMenuItem[] {
  return [
    { label: t('storyEditor.menu.editGroupName'), action: actions.rename },
    { label: t('storyEditor.menu.deleteGroup'), action: actions.remove, danger: true, dividerBefore: true },
  ];
}

export function canvasMenuItems(addNode: () => void, t: (key: string) => string): ContextMenuItem[] {
  return [{ label: t('storyEditor.menu.addNode'), action: addNode }];
}
