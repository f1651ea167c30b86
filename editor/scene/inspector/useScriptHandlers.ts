// Handler methods of the scene script: whether one exists, and adding a stub for one that
// does not, to the open script editor or else to the script text itself.

import { useSceneEditStore } from '../sceneEditStore';
import { currentScriptText, ensureSharedScriptDraft, sharedScriptPath } from '../script/sceneScriptText';
import { useScriptEditorBridge } from '../script/useScriptEditorBridge';
import { appendToScript, handlerStub, scriptDefinesHandler } from './handlerNames';

export function useScriptHandlers() {
  const sceneEdit = useSceneEditStore();
  const bridge = useScriptEditorBridge();

  function handlerFnExists(name: string): boolean {
    // The shared draft is read in the background the first time; until then the test reads
    // an empty text, which only offers the add button a moment early.
    if (sharedScriptPath(sceneEdit.sceneRoot) && sceneEdit.sharedScriptDraft === null) void ensureSharedScriptDraft();
    return scriptDefinesHandler(currentScriptText(), name);
  }

  /** Adds a stub for the method and brings up the script view. False when nothing was added. */
  async function addHandlerFunctionToScript(name: string): Promise<boolean> {
    if (!name) return false;
    const stub = handlerStub(name);
    let added = bridge.insertAtEnd(stub);
    if (!added) {
      if (sharedScriptPath(sceneEdit.sceneRoot)) {
        await ensureSharedScriptDraft();
        added = sceneEdit.editSharedScript(appendToScript(currentScriptText(), stub));
      } else {
        sceneEdit.sceneRoot.props.script = appendToScript(currentScriptText(), stub);
        added = true;
      }
    }
    if (!added) return false;
    sceneEdit.showScript = true;
    return true;
  }

  return { handlerFnExists, addHandlerFunctionToScript };
}
