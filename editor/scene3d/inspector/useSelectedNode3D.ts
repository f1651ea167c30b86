import { computed, type ComputedRef } from 'vue';
import { useScene3dEditStore } from '../scene3dEditStore';
import { findNode3D } from '../scene3dTree';
import { createScene3DRoot } from '../scene3dFile';
import type { SceneNode3D } from '../scene3dTypes';

/**
 * The selected node of the edited 3D scene: the inspector's controls write straight into it.
 * The panel draws a section only while a node is selected; the stand-in only covers the
 * moment between a deletion and the panel's redraw.
 */
export function useSelectedNode3D(): ComputedRef<SceneNode3D> {
  const store = useScene3dEditStore();
  const standIn = createScene3DRoot();
  return computed(() => (store.selectedId ? findNode3D(store.sceneRoot, store.selectedId) : null) ?? standIn);
}
