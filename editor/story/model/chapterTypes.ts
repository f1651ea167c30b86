// The records of a chapter file (.kvcp). The game runtime reads only each node's id,
// isStartNode and content; everything else is the editor's.

/** One node of a chapter's story graph. */
export interface StoryNode {
  id: string;
  /** Top-left corner of the node's 150 × 60 box, in graph units. */
  x: number;
  y: number;
  /** The passage in Revealer markup. */
  content: string;
  /** Derived from the content: link targets that name a node of the chapter. */
  connections: string[];
  /** Derived from the content: link targets that name no node. */
  brokenLinks: string[];
  isStartNode?: boolean;
  tags?: string[];
  note?: string;
}

/** A named frame of a node graph, shared by chapters and script graphs. */
export interface NodeGroup {
  /** "grp-" and the first 8 characters of a random UUID. */
  id: string;
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
  nodeIds: string[];
}

export interface Chapter {
  id: string;
  name: string;
  description?: string;
  nodes: StoryNode[];
  groups: NodeGroup[];
  tags: string[];
  [key: string]: unknown;
}

/** One entry of the playback stack. */
export interface PlayHistoryEntry {
  nodeID: string;
  variables: Record<string, never>;
}

/** The markup forms that link one node to another; "story.autoLinkType" picks the one appended. */
export type StoryLinkKind = 'link' | 'option' | 'autolink';
export const STORY_LINK_KINDS: readonly StoryLinkKind[] = ['link', 'option', 'autolink'];
export const DEFAULT_STORY_LINK_KIND: StoryLinkKind = 'link';

export function isStoryLinkKind(value: unknown): value is StoryLinkKind {
  return typeof value === 'string' && (STORY_LINK_KINDS as readonly string[]).includes(value);
}
