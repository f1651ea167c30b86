// What a canvas node's render asks of the node beyond its props: the children it draws now,
// the layers around each child, the props it hands them, and its press handlers. One object per
// node, so that its component gives its template one name for all of them (each name is one
// more entry on every instance in the development build).
import { computed, inject, toRaw, type ComputedRef } from 'vue';
import { treeRevision } from '../../document';
import type { AnimatorLayer } from '../../animation';
import type { SceneNode } from '../sceneTypes';
import * as nodeContent from './canvasNodeContent';
import { childLayout } from './canvasNodeStyle';
import { followPointer } from './nodeDragPress';
import { DRAWN_CHILD_COUNTS } from './stageSlices';
import { useCanvasSelection } from './canvasSelection';

export type CanvasNodeProps = {
  readonly node: SceneNode;
  readonly showOutlines: boolean;
  readonly parentLayout: string;
  readonly readonly: boolean;
  readonly visitedScenes: ReadonlySet<string>;
  readonly pendingAnimatorWraps: ReadonlyMap<string, AnimatorLayer[]>;
};
/**
 * The layers that wrap a node's whole wrapper (image masks, animators above it), or undefined
 * for none, which is nearly always: whatever draws the node puts them around it, and the node
 * itself then makes no wrapping component.
 */
export function wrapsAround(wraps: ReadonlyMap<string, AnimatorLayer[]>, node: SceneNode): AnimatorLayer[] | undefined {
  const layers = wraps.get(node.id);
  return layers && layers.length > 0 ? layers : undefined;
}

/** What the stage hands each of its top-level nodes besides the node itself. */
export type StageNodeAttrs = Omit<CanvasNodeProps, 'node' | 'readonly'> & {
  readonly onDragstart: (id: string, x: number, y: number) => void;
  readonly onMove: (id: string, dx: number, dy: number) => void;
  readonly onContextmenu: (id: string, event: MouseEvent) => void;
};
export type CanvasNodeEmit = {
  (event: 'dragstart', id: string, x: number, y: number): void;
  (event: 'move', id: string, dx: number, dy: number): void;
  (event: 'contextmenu', id: string, mouseEvent: MouseEvent): void;
};

const { ownStampOf } = treeRevision();

export function nodeParts(props: CanvasNodeProps, emit: CanvasNodeEmit) {
  // While the stage fills in, a node may draw only its first children; a scene instance's
  // content (drawn read-only) is never cut, and its ids are not the stage's.
  const drawnChildCounts = inject(DRAWN_CHILD_COUNTS, null);
  const selection = useCanvasSelection();
  // Only an animator works out its layers, in a computed value made when they are first read.
  let animator: ComputedRef<ReturnType<typeof nodeContent.animatorWraps>> | null = null;
  // The children pass their events up unchanged, through forwarders made once and only by a
  // node that draws children.
  let forwarders: { onDragstart: (id: string, x: number, y: number) => void; onMove: (id: string, dx: number, dy: number) => void; onContextmenu: (id: string, event: MouseEvent) => void } | null = null;

  function animatorWraps() {
    animator ??= computed(() => nodeContent.animatorWraps(props.node, props.pendingAnimatorWraps));
    return animator.value;
  }
  const childWraps = (): ReadonlyMap<string, AnimatorLayer[]> => (props.node.type === 'animator' ? animatorWraps().childWraps : props.pendingAnimatorWraps);

  return {
    /**
     * The node's own fields, read for a render from its plain object: the render follows them
     * through the node's own stamp, one dependency where reading each field through the proxy
     * made one for each (and one more for each optional field the node lacks).
     */
    fields(): SceneNode {
      ownStampOf(props.node);
      return toRaw(props.node);
    },
    selected(): boolean {
      return selection.has(props.node.id);
    },
    animatorWraps,
    drawnChildren(): readonly SceneNode[] {
      const children = props.node.children;
      if (children.length === 0 || props.readonly) return children;
      const count = drawnChildCounts?.get(props.node.id);
      return count === undefined ? children : children.slice(0, count);
    },
    /** The layers that wrap a child's whole wrapper (image masks, animators above it), or undefined for none. */
    outerLayers(child: SceneNode): AnimatorLayer[] | undefined {
      return wrapsAround(childWraps(), child);
    },
    childAttrs() {
      forwarders ??= {
        onDragstart: (id, x, y) => emit('dragstart', id, x, y),
        onMove: (id, dx, dy) => emit('move', id, dx, dy),
        onContextmenu: (id, event) => emit('contextmenu', id, event),
      };
      return {
        showOutlines: props.showOutlines,
        parentLayout: childLayout(props.node),
        readonly: props.readonly,
        visitedScenes: props.visitedScenes,
        pendingAnimatorWraps: childWraps(),
        ...forwarders,
      };
    },
    onPress(event: PointerEvent): void {
      if (event.button !== 0 || props.readonly || props.node.locked === true) return;
      event.stopPropagation();
      event.preventDefault();
      emit('dragstart', props.node.id, event.clientX, event.clientY);
      followPointer(event, (dx, dy) => emit('move', props.node.id, dx, dy));
    },
    onContextMenu(event: MouseEvent): void {
      if (props.readonly) return;
      event.preventDefault();
      event.stopPropagation();
      emit('contextmenu', props.node.id, event);
    },
  };
}
