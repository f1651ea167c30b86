// Undo snapshots of a chapter that cost what changed, not the chapter: the document kit's tree
// snapshots over the chapter's `nodes`. Each node's record is remembered with the node's stamp
// (a story node has no children, so its stamp covers its own fields), and the chapter's other
// members (name, groups, tags...) are its own text, taken again with each snapshot.
import { treeSnapshots, type TreeSnapshots } from '../document';

export type { NodeRecord } from '../document';

const chapter = treeSnapshots('nodes');

/**
 * The codec of the chapter editor's undo history; its target is the reactive chapter. Its
 * `take` is remembered per node: an unchanged node hands back the very record it had last
 * time, and a chapter in which nothing changed its very snapshot. Its `text` is the JSON
 * text of a record, a whole chapter's or one node's.
 */
export function chapterSnapshots(): TreeSnapshots {
  return chapter;
}
