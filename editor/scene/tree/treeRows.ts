// The scene tree as a flat list of rows, of which only those in view (and a few around them)
// are made: a scene of thousands of nodes then has a few dozen row elements, not one set per
// node. The 2D and the 3D scene trees both draw their nodes through it.

/** What a row shows of a node. */
export interface TreeRowNode {
  id: string;
  name: string;
  type: string;
  visible: boolean;
  locked?: boolean;
  children: TreeRowNode[];
}

export interface TreeRow {
  node: TreeRowNode;
  depth: number;
}

/** Every row height is the same, so a row's place follows from its index alone. */
export const TREE_ROW_HEIGHT = 24;
/** Rows made beyond each edge of the view, so a scroll of a few rows shows no gap. */
export const TREE_ROW_OVERSCAN = 8;

/** The rows under the root in the order they are drawn: a node's children follow it while it is expanded. */
export function flattenTreeRows(nodes: readonly TreeRowNode[], expanded: ReadonlySet<string>): TreeRow[] {
  const rows: TreeRow[] = [];
  const visit = (list: readonly TreeRowNode[], depth: number) => {
    for (const node of list) {
      rows.push({ node, depth });
      if (node.children.length > 0 && expanded.has(node.id)) visit(node.children, depth + 1);
    }
  };
  visit(nodes, 0);
  return rows;
}

/** The range [start, end) of row indices to make for a view of `height` px scrolled to `scrollTop`. */
export function rowsInView(scrollTop: number, height: number, count: number, rowHeight = TREE_ROW_HEIGHT, overscan = TREE_ROW_OVERSCAN): { start: number; end: number } {
  const top = Math.max(0, scrollTop);
  const start = Math.max(0, Math.floor(top / rowHeight) - overscan);
  const end = Math.min(count, Math.ceil((top + Math.max(0, height)) / rowHeight) + overscan);
  return { start: Math.min(start, end), end };
}
