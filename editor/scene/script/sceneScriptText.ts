// The scene's current script text: the shared script's draft when the root names one, else
// the inline text of the root.

import { getFileDefault } from '../../project/fileDefaults';
import { useProjectStore } from '../../project/store';
import { readDocumentText } from '../../document';
import { useSceneEditStore } from '../sceneEditStore';
import { pathSegments } from '../sceneProjectAccess';
import type { SceneNode } from '../sceneTypes';

/** What the editor shows for a scene that has never had a script: a new shared script's text, with line feeds. */
export const DEFAULT_SCENE_SCRIPT = (getFileDefault('script.kvss') ?? '').replace(/\r\n/g, '\n');

/** The project path of the root's shared script, or the empty string. */
export function sharedScriptPath(root: SceneNode): string {
  const ref = root.props?.scriptRef;
  return typeof ref === 'string' ? ref : '';
}

/** Reads the shared script into the store's draft unless it is loaded already. */
export async function ensureSharedScriptDraft(): Promise<void> {
  const sceneEdit = useSceneEditStore();
  const path = sharedScriptPath(sceneEdit.sceneRoot);
  if (!path || sceneEdit.sharedScriptDraft !== null) return;
  const outcome = await readDocumentText(useProjectStore().activeBackend, pathSegments(path));
  // The author may have chosen another file, or typed, while the read was on its way.
  if (sharedScriptPath(sceneEdit.sceneRoot) !== path || sceneEdit.sharedScriptDraft !== null) return;
  sceneEdit.takeSharedScript(outcome);
}

/** The script text of the scene as the handler service and the editor read it. */
export function currentScriptText(): string {
  const sceneEdit = useSceneEditStore();
  if (sharedScriptPath(sceneEdit.sceneRoot)) return sceneEdit.sharedScriptDraft ?? '';
  const inline = sceneEdit.sceneRoot.props?.script;
  return typeof inline === 'string' ? inline : '';
}
