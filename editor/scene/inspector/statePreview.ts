// The state preview and animation restart of the inspector act on the node's element inside
// the editor window's own stage.
import { stateToken } from '../../codeText';

const stateClassPrefix = (nodeId: string) => `scene-${nodeId}--`;

/** The class that shows a named state on the node's element, as in the game. */
export const stateClass = (nodeId: string, name: string) => `${stateClassPrefix(nodeId)}${stateToken(name)}`;

/** The node's element on the stage scoped by the instance id, or null. */
export function stageNodeElement(instanceId: string, nodeId: string): HTMLElement | null {
  const stage = [...document.querySelectorAll<HTMLElement>('[data-se-id]')].find((el) => el.dataset.seId === instanceId);
  if (!stage) return null;
  const className = `scene-node-${nodeId}`;
  if (stage.classList.contains(className)) return stage;
  return [...stage.getElementsByClassName(className)].find((el): el is HTMLElement => el instanceof HTMLElement) ?? null;
}

/** Shows the named state on the node's element; the empty name shows its default look. */
export function previewState(instanceId: string, nodeId: string, name: string): void {
  const element = stageNodeElement(instanceId, nodeId);
  if (!element) return;
  const prefix = stateClassPrefix(nodeId);
  for (const cls of [...element.classList]) if (cls.startsWith(prefix)) element.classList.remove(cls);
  if (name) element.classList.add(stateClass(nodeId, name));
}

/** Runs the node's CSS animations again from their start. */
export function restartAnimations(instanceId: string, nodeId: string): void {
  const element = stageNodeElement(instanceId, nodeId);
  if (!element) return;
  element.style.setProperty('animation', 'none', 'important');
  void element.offsetWidth;
  element.style.removeProperty('animation');
}
