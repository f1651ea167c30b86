export * from './model';
export { useStoryStore, type ChapterFileRef } from './storyStore';
export {
  useChapterGroups, GROUP_CORNERS, OPPOSITE_CORNER, groupCornerPoint,
  type GroupCorner, type Rect, type ChapterGroupSource,
} from './useChapterGroups';
