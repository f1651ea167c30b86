import { defineStore } from 'pinia';
import { ref, shallowRef } from 'vue';
import { useNarrowScreen } from './useNarrowScreen';
import './storePersistence';

/**
 * The animator node the animation window edits. Held by reference and typed loosely here:
 * the scene document model owns the full node shape.
 */
export interface AnimatorNodeRef {
  id: string;
  type: string;
  [member: string]: unknown;
}

export type AddHandlerFn = (handlerName: string) => void;
export type HandlerFnExists = (handlerName: string) => boolean;

export const useEditorStore = defineStore('editor', () => {
  const isNarrow = useNarrowScreen(900);
  const projectSettingsTab = ref('project');

  const activeAnimatorNode = shallowRef<AnimatorNodeRef | null>(null);
  const activeAnimatorOwnerId = ref<string | null>(null);
  const activeAnimatorAddHandlerFn = shallowRef<AddHandlerFn | null>(null);
  const activeAnimatorHandlerFnExists = shallowRef<HandlerFnExists | null>(null);
  const animatorDirtyTick = ref(0);

  function setActiveAnimatorNode(
    node: AnimatorNodeRef | null,
    ownerId: string | null,
    addHandlerFn: AddHandlerFn | null,
    handlerFnExists: HandlerFnExists | null,
  ): void {
    activeAnimatorNode.value = node;
    activeAnimatorOwnerId.value = ownerId;
    activeAnimatorAddHandlerFn.value = addHandlerFn;
    activeAnimatorHandlerFnExists.value = handlerFnExists;
  }

  /** Only the owning window (or a caller naming no window) may clear the link. */
  function clearActiveAnimatorNode(ownerId?: string): void {
    if (ownerId !== undefined && ownerId !== activeAnimatorOwnerId.value) return;
    setActiveAnimatorNode(null, null, null, null);
  }

  function bumpAnimatorDirty(): void {
    animatorDirtyTick.value += 1;
  }

  return {
    isNarrow,
    projectSettingsTab,
    activeAnimatorNode,
    activeAnimatorOwnerId,
    activeAnimatorAddHandlerFn,
    activeAnimatorHandlerFnExists,
    animatorDirtyTick,
    setActiveAnimatorNode,
    clearActiveAnimatorNode,
    bumpAnimatorDirty,
  };
}, { persist: { pick: ['projectSettingsTab'] } });
