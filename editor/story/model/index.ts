export { DEFAULT_STORY_LINK_KIND, isStoryLinkKind } from './chapterTypes';
export type { Chapter, NodeGroup, PlayHistoryEntry, StoryNode } from './chapterTypes';
export { sanitizeKey, camelToTitle, nodeIdToTitle } from './keyText';
export { nodeIdFromName } from './nodeIds';
export { hasLinkTagTo } from './storyLinks';
export { findNode, updateNodeLinks, updateAllNodeLinks, uniqueChapterNodeId, renameNode, appendLink, type NodeWriter } from './chapterLinks';
