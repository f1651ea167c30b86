// What a canvas node's render asks of the node beyond its props: the children it draws now,
// the layers around each child, the props it hands them, and its press handlers. One object per
// node, so that its component gives its template one name for all of them (each name is one
// more entry on every instance in the development build).
import { computed, inject, type ComputedRef } from 'vue';
import type { AnimatorLayer } from '../../animation';
import type { SceneNode } from '../sceneTypes';
import * as nodeContent from './canvasNodeContent';
import { childLayout } from './canvasNodeStyle';
import { followPointer } from './nodeDragPress';
import { DRAWN_CHILD_COUNTS } from './stageSlices';

export type CanvasNodeProps = {
  readonly node: SceneNode;
  readonly selectedId: string | null;
  readonly showOutlines: boolean;
  readonly parentLayout: string;
  readonly readonly: boolean;
  readonly visitedScenes: ReadonlySet<string>;
  readonly pendingAnimatorWraps: ReadonlyMap<string, AnimatorLayer[]>;
};
export type CanvasNodeEmit = {
  (event: 'dragstart', id: string, x: number, y: number): void;
  (event: 'move', id: string, dx: number, dy: number): void;
  (event: 'contextmenu', id: string, mouseEvent: MouseEvent): void;
};

export function nodeParts(props: CanvasNodeProps, emit: CanvasNodeEmit) {
  // While the stage fills in, a node may draw only its first children; a scene instance's
  // content (drawn read-only) is never cut, and its ids are not the stage's.
  const drawnChildCounts = inject(DRAWN_CHILD_COUNTS, null);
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
    animatorWraps,
    drawnChildren(): readonly SceneNode[] {
      const children = props.node.children;
      if (children.length === 0 || props.readonly) return children;
      const count = drawnChildCounts?.get(props.node.id);
      return count === undefined ? children : children.slice(0, count);
    },
    /** The layers that wrap a child's whole wrapper (image masks, animators above it), or undefined for none. */
    outerLayers(child: SceneNode): AnimatorLayer[] | undefined {
      const layers = childWraps().get(child.id);
      return layers && layers.length > 0 ? layers : undefined;
    },
    childAttrs() {
      forwarders ??= {
        onDragstart: (id, x, y) => emit('dragstart', id, x, y),
        onMove: (id, dx, dy) => emit('move', id, dx, dy),
        onContextmenu: (id, event) => emit('contextmenu', id, event),
      };
      return {
        selectedId: props.selectedId,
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
