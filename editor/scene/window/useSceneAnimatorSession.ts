// The scene editor window's animator session: the selected animator node goes to the
// animation window, which adds handler methods to this scene's script and reports its edits
// back as changes of this scene.
import { onBeforeUnmount, watch } from 'vue';
import { createAnimatorSession, provideAnimatorSession, type AnimatorSession } from '../../animation';
import { useScriptHandlers } from '../inspector/useScriptHandlers';
import { useSceneEditStore } from '../sceneEditStore';
import { findNode } from '../sceneTree';

export function useSceneAnimatorSession(): AnimatorSession {
  const store = useSceneEditStore();
  const handlers = useScriptHandlers();
  const session = createAnimatorSession({
    addHandlerFn: (name) => { void handlers.addHandlerFunctionToScript(name); },
    handlerFnExists: (name) => handlers.handlerFnExists(name),
    // The window edits the node inside the scene, where the scene's own revision counts it.
    changed: () => {},
  });
  onBeforeUnmount(provideAnimatorSession(session));

  // A scene read anew, or dropped, holds no node the window may still edit.
  watch(() => store.editingScenePath, () => session.edit(null));
  watch(() => store.selectedId, (id) => {
    const node = id ? findNode(store.sceneRoot, id) : null;
    session.edit(node?.type === 'animator' ? node : null);
  });
  return session;
}
