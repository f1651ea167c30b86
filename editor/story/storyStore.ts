// The store "story": the chapter open in the chapter editor, the node open in the node
// editor and the playback stack of the story preview. Persisted, so unsaved chapter work
// survives a reload of the page: the chapter is kept as its own draft, written when its edit
// revision moves; the playing flag and node are not kept.
import { defineStore } from 'pinia';
import { onScopeDispose, reactive, ref, toRaw, watch } from 'vue';
import { draftInStorage, recordParts, type DraftSplit } from '../shell/draftStorage';
import { chapterSnapshots } from './chapterSnapshots';
import { useEditRevision } from '../document';
import type { DraftBase } from '../document';
import { useProjectStore, onProjectUnload } from '../project/store';
import {
  appendLink, DEFAULT_STORY_LINK_KIND, findNode, hasLinkTagTo, isStoryLinkKind, renameNode,
  nodeIdFromName, uniqueChapterNodeId, updateAllNodeLinks, updateNodeLinks,
  type Chapter, type NodeWriter, type PlayHistoryEntry, type StoryNode,
} from './model';

/**
 * The file a held chapter was read from: its project's id and its path text; the file text
 * the chapter started from and when it was last edited, compared and shown at a restore.
 */
export interface ChapterFileRef {
  projectID: string;
  path: string;
  base?: DraftBase;
  editedAt?: number;
}

export const STORY_STORE_NOT_PERSISTED = ['isPlaying', 'currentlyPlayingNodeID'] as const;

// The chapter's kept draft holds the chapter's own members and one part per node, taken from
// the undo snapshots' node records: a node's record is built again only once the node changed,
// so keeping a chapter of thousands of nodes after one edit writes that node's part.
const chapterPart = recordParts('nodes');
const chapterSplit: DraftSplit = { at: 'nodes', parts: (chapter) => chapterPart(chapterSnapshots().take(chapter)) };

export const useStoryStore = defineStore('story', () => {
  // Order matters for the merge after a reload: the chapter comes back before the node joins it.
  const editingChapter = ref<Chapter | null>(null);
  const editingChapterFile = ref<ChapterFileRef | null>(null);
  const editingNode = ref<StoryNode | null>(null);
  const isPlaying = ref(false);
  const currentlyPlayingNodeID = ref('');
  const currentPlayingNodeTrigger = ref(0);
  const playHistory = ref<PlayHistoryEntry[]>([]);
  // Counts the edits of the held chapter, so the undo history, the dirty mark and the kept
  // draft follow one number instead of walking every node of a large chapter on every change.
  // Every path that changes the chapter in place moves it on; the chapter is dirty while it
  // differs from the revision its file holds.
  const edits = useEditRevision();
  const chapterRevision = edits.revision;
  const savedChapterRevision = edits.savedRevision;
  const chapterIsDirty = edits.isDirty;

  function chapterChanged(): void {
    edits.changed();
  }

  /** An edit by the author: its revision moves on. */
  function markChapterEdited(): void {
    chapterChanged();
  }

  /** The chapter as it is now is what its file holds. */
  function markChapterSaved(): void {
    edits.markSaved();
  }

  /** The chapter is what its file holds once the changes made so far are counted (after an undo back to it). */
  function markChapterSavedWhenCounted(): Promise<void> {
    return edits.markSavedWhenCounted();
  }

  /** The chapter as it is now differs from its file (kept edits over a file that changed). */
  function markChapterUnsaved(): void {
    edits.markUnsaved();
  }

  // Every editing path writes into `editingNode` and reads the chapter's node, so they must
  // be one record. An undo restore replaces the nodes, a delete removes one and a reload
  // restores both apart; the node is joined back by its id, or dropped when it is gone.
  watch(
    () => {
      const nodes = editingChapter.value?.nodes;
      return editingNode.value !== null && !(Array.isArray(nodes) && nodes.includes(editingNode.value));
    },
    (loose) => {
      if (!loose || !editingNode.value) return;
      const chapter = editingChapter.value;
      editingNode.value = chapter && Array.isArray(chapter.nodes) ? findNode(chapter, editingNode.value.id) ?? null : null;
    },
    { flush: 'sync', immediate: true },
  );

  onScopeDispose(onProjectUnload(() => { editingNode.value = null; }));

  /** True when the held chapter is the one in this file: same project, same path, same id. */
  function holdsChapterFor(file: ChapterFileRef, chapterId: string): boolean {
    const held = editingChapterFile.value;
    return editingChapter.value !== null && held !== null
      && held.projectID === file.projectID && held.path === file.path && editingChapter.value.id === chapterId;
  }

  /** Holds a chapter read from a file in place of the one held: clean, not playing, no node open. */
  function loadChapter(chapter: Chapter, file: ChapterFileRef): void {
    if (!Array.isArray(chapter.groups)) chapter.groups = [];
    editingChapter.value = chapter;
    editingChapterFile.value = { ...file };
    isPlaying.value = false;
    editingNode.value = null;
    edits.markSaved();
  }

  // The model reads the chapter's plain records and writes each change through its reactive
  // view: an action over a large chapter then costs the reading, not a trap per property read.
  const plainChapter = (): Chapter | null => (editingChapter.value ? toRaw(editingChapter.value) : null);
  const throughView: NodeWriter = (node) => reactive(node);

  function updateConnectedNodes(nodeId: string): string[] {
    const chapter = plainChapter();
    if (!chapter) return [];
    const targets = updateNodeLinks(chapter, nodeId, throughView);
    chapterChanged();
    return targets;
  }

  function updateAllConnections(): void {
    const chapter = plainChapter();
    if (!chapter) return;
    updateAllNodeLinks(chapter, throughView);
    chapterChanged();
  }

  function generateUniqueNodeId(name: string): string {
    const chapter = plainChapter();
    return chapter ? uniqueChapterNodeId(chapter, name) : nodeIdFromName(name);
  }

  function changeNodeID(oldId: string, newId: string): void {
    const chapter = plainChapter();
    if (chapter && renameNode(chapter, oldId, newId, throughView) !== null) chapterChanged();
  }

  /** Appends a link in the project's chosen form, unless the source already links there by a tag. */
  async function addLinkToNode(fromId: string, toId: string): Promise<void> {
    const chapter = editingChapter.value;
    const source = chapter ? findNode(chapter, fromId) : undefined;
    if (!chapter || !source || hasLinkTagTo(source.content, toId)) return;
    const setting = await useProjectStore().readProjectSettings('story.autoLinkType', DEFAULT_STORY_LINK_KIND);
    // The chapter or node may have gone, or the same link been added, while the setting was read.
    if (editingChapter.value !== chapter || !chapter.nodes.includes(source) || hasLinkTagTo(source.content, toId)) return;
    appendLink(toRaw(chapter), toRaw(source), toId, isStoryLinkKind(setting) ? setting : DEFAULT_STORY_LINK_KIND, throughView);
    chapterChanged();
  }

  function getNodeContent(nodeId: string): string {
    const node = editingChapter.value ? findNode(editingChapter.value, nodeId) : undefined;
    return node ? node.content : 'missing node';
  }

  function playStory(nodeId = '', reset = false): void {
    if (reset) playHistory.value = [];
    const id = nodeId !== '' ? nodeId : editingChapter.value?.nodes.find((node) => node.isStartNode)?.id;
    if (id === undefined) {
      console.error('No start node found');
      return;
    }
    currentlyPlayingNodeID.value = id;
    playHistory.value.push({ nodeID: id, variables: {} });
    isPlaying.value = true;
    currentPlayingNodeTrigger.value += 1;
  }

  function stopStory(): void {
    playHistory.value = [];
    isPlaying.value = false;
    currentlyPlayingNodeID.value = '';
  }

  function replayNode(): void {
    const newest = playHistory.value.pop();
    if (newest) playStory(newest.nodeID);
    else playStory();
  }

  function rewindStory(): void {
    if (playHistory.value.length === 1) return;
    playHistory.value.pop();
    replayNode();
  }

  function closeChapter(): void {
    editingChapter.value = null;
    editingChapterFile.value = null;
    editingNode.value = null;
    stopStory();
    edits.markSaved();
  }

  return {
    editingChapter,
    editingChapterFile,
    editingNode,
    chapterIsDirty,
    isPlaying,
    currentlyPlayingNodeID,
    currentPlayingNodeTrigger,
    playHistory,
    chapterRevision,
    savedChapterRevision,

    markChapterEdited,
    markChapterSaved,
    markChapterSavedWhenCounted,
    markChapterUnsaved,
    chapterChanged,
    holdsChapterFor,
    loadChapter,
    updateConnectedNodes,
    updateAllConnections,
    generateUniqueNodeId,
    changeNodeID,
    addLinkToNode,
    getNodeContent,
    playStory,
    stopStory,
    replayNode,
    rewindStory,
    closeChapter,
  };
}, {
  persist: {
    omit: STORY_STORE_NOT_PERSISTED,
    document: (state) => (state.editingChapterFile as ChapterFileRef | null)?.path ?? null,
    draft: {
      members: ['editingChapter', 'editingChapterFile', 'savedChapterRevision'],
      revision: 'chapterRevision',
      kept: draftInStorage({ editingChapter: chapterSplit }),
    },
  },
});
