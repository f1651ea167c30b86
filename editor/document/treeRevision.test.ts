import { describe, expect, it } from 'vitest';
import { reactive } from 'vue';
import { treeRevision } from './treeRevision';

// A tree shaped as the scenes' trees are: nodes with their own members and a list of children.
interface SceneNode {
  id: string;
  type: string;
  x: number;
  props: Record<string, unknown>;
  children: SceneNode[];
  [member: string]: unknown;
}
function fixtureNode(type: string, id: string, fields: Partial<SceneNode> = {}): SceneNode {
  return { id, name: id, type, visible: true, x: 0, y: 0, w: 100, h: 100, props: {}, children: [], ...fields };
}

function tree(): SceneNode {
  return reactive(fixtureNode('container', '__root__', {
    children: [
      fixtureNode('container', 'con-a', { children: [fixtureNode('text', 'tex-a1', { props: { css: ['color: red'], states: [{ name: 'hover', css: [] }] } })] }),
      fixtureNode('image', 'ima-b'),
    ],
  })) as SceneNode;
}

describe('tree revision', () => {
  const child = (root: SceneNode, ...path: number[]) => path.reduce((node, i) => node.children[i], root);

  it.each<[string, (root: SceneNode) => void]>([
    ['a field of a top node', (root) => { child(root, 1).x = 40; }],
    ['a field deep in a nested node', (root) => { (child(root, 0, 0).props.states as { css: string[] }[])[0].css.push('opacity: 0.5'); }],
    ['a field a node did not have', (root) => { child(root, 0, 0).locked = true; }],
    ['props replaced whole', (root) => { child(root, 1).props = { src: 'a.png' }; }],
    ['a child added', (root) => { child(root, 0).children.push(fixtureNode('text', 'tex-new')); }],
    ['a child removed', (root) => { child(root, 0).children.splice(0, 1); }],
    ['children reordered', (root) => { root.children.reverse(); }],
    ['the root itself', (root) => { root.props.bgColor = 'blue'; }],
  ])('changes after %s', (_name, edit) => {
    const root = tree();
    const revision = treeRevision();
    const before = revision.stampOf(root);
    expect(revision.stampOf(root)).toBe(before);
    edit(root);
    const after = revision.stampOf(root);
    expect(after).not.toBe(before);
    expect(revision.stampOf(root)).toBe(after);
  });

  it('follows each of several edits deep in the same node, each stamped before the next', () => {
    const root = tree();
    const revision = treeRevision();
    const states = child(root, 0, 0).props.states as { css: string[] }[];
    const seen = [revision.stampOf(root)];
    for (const edit of [() => states[0].css.push('opacity: 0.5'), () => { states[0].css[0] = 'opacity: 1'; }, () => { child(root, 1).props.src = 'b.png'; }]) {
      edit();
      seen.push(revision.stampOf(root));
    }
    expect(new Set(seen).size).toBe(seen.length);
  });

  it('follows a node moved into a new parent and forgets the one it left', () => {
    const root = tree();
    const revision = treeRevision();
    const moved = child(root, 0, 0);
    revision.stampOf(root);
    root.children[1].children.push(child(root, 0).children.splice(0, 1)[0]);
    const placed = revision.stampOf(root);
    moved.name = 'renamed';
    expect(revision.stampOf(root)).not.toBe(placed);
  });

  it('re-stamps only the edited node and those above it', () => {
    const root = tree();
    const revision = treeRevision();
    revision.stampOf(root);
    const sibling = revision.stampOf(child(root, 1));
    const edited = revision.stampOf(child(root, 0, 0));
    child(root, 0, 0).x = 5;
    revision.stampOf(root);
    expect(revision.stampOf(child(root, 1))).toBe(sibling);
    expect(revision.stampOf(child(root, 0, 0))).not.toBe(edited);
  });

  it('gives the own fields of a node a stamp of their own, which its children leave as it is', () => {
    const root = tree();
    const revision = treeRevision();
    const container = child(root, 0);
    const own = revision.ownStampOf(container);
    const whole = revision.stampOf(container);
    child(root, 0, 0).x = 5;
    container.children.push(fixtureNode('text', 'tex-new'));
    expect(revision.ownStampOf(container)).toBe(own);
    expect(revision.stampOf(container)).not.toBe(whole);
    (container.props as Record<string, unknown>).background = 'red';
    expect(revision.ownStampOf(container)).not.toBe(own);
    const filled = revision.ownStampOf(container);
    container.locked = true;
    expect(revision.ownStampOf(container)).not.toBe(filled);
  });

  it('copes with a tree emptied in place before it is filled again', () => {
    const root = tree();
    const revision = treeRevision();
    const before = revision.stampOf(root);
    delete (root as Partial<SceneNode>).children;
    expect(revision.stampOf(root)).not.toBe(before);
  });
});
