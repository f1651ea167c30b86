export * from './chapterTypes';
export { sanitizeKey, camelToTitle, nodeIdToTitle } from './keyText';
export { nodeIdFromName, uniqueNodeId } from './nodeIds';
export { findLinkTargets, deriveLinks, hasLinkTagTo, linkMarkup, rewriteLinks } from './storyLinks';
export { findNode, updateNodeLinks, updateAllNodeLinks, uniqueChapterNodeId, renameNode, appendLink, type NodeWriter } from './chapterLinks';
