import { describe, expect, it } from 'vitest';
import { isReactive } from 'vue';
import { useTreeExpansion } from './treeExpansion';

describe('tree expansion', () => {
  it('shares one set among the users of a tree and keeps other trees apart', () => {
    const panel = useTreeExpansion('flat', 'root');
    const editorWindow = useTreeExpansion('flat', 'root');
    const other = useTreeExpansion('deep', 'root');
    expect([...panel.expandedIds]).toEqual(['root']);
    expect(isReactive(panel.expandedIds)).toBe(true);

    panel.toggleExpand('a');
    editorWindow.expandedIds.add('b');
    expect([...editorWindow.expandedIds]).toEqual(['root', 'a', 'b']);
    expect([...other.expandedIds]).toEqual(['root']);

    editorWindow.toggleExpand('a');
    expect(panel.expandedIds.has('a')).toBe(false);
    other.toggleExpand('x');
    panel.collapseAll();
    expect([...editorWindow.expandedIds]).toEqual(['root']);
    expect([...other.expandedIds]).toEqual(['root', 'x']);
  });
});
