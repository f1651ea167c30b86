// One style element per scene editor window, holding the preview CSS of the edited scene
// under the window's own scope and rewritten whole on every change.

import { onScopeDispose, watch } from 'vue';
import { useProjectStore } from '../../project/store';
import { setStyleText } from '../../shell/cssScoping';
import { useSceneEditStore } from '../sceneEditStore';
import { sceneInstanceCache, urlCache } from '../useSceneInstances';
import { buildScenePreviewCss } from './scenePreviewCss';

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** "se-" and six random base-36 characters. */
export function newPreviewInstanceId(random: () => number = Math.random): string {
  let id = 'se-';
  for (let i = 0; i < 6; i++) id += BASE36[Math.floor(random() * 36) % 36];
  return id;
}

export function useScenePreviewCss(): { instanceId: string } {
  const sceneEdit = useSceneEditStore();
  const project = useProjectStore();
  const instanceId = newPreviewInstanceId();
  const element = document.createElement('style');
  element.id = `se-preview-${instanceId}`;
  document.head.appendChild(element);

  const rebuild = () => setStyleText(element, buildScenePreviewCss({
    root: sceneEdit.sceneRoot,
    styles: project.styles,
    instanceCache: sceneInstanceCache,
    urlCache,
    scope: instanceId,
  }));

  const stop = watch(
    [() => sceneEdit.sceneRoot, () => project.styles, () => [...sceneInstanceCache.entries()], () => [...urlCache.entries()]],
    rebuild,
    { deep: true, immediate: true },
  );

  onScopeDispose(() => {
    stop();
    element.remove();
  });
  return { instanceId };
}
