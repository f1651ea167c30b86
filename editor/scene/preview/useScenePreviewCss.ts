// One style element per scene editor window, holding the preview CSS of the edited scene
// under the window's own scope. Each node's rules are computed from that node's own data and
// kept until it changes, so an edit recomputes the rules of the node it touched (and of the
// nodes above it), and an edit that changes no rule (a move, a text's content) leaves the
// style text alone.

import { computed, onScopeDispose, toRaw, watch, type ComputedRef } from 'vue';
import { treeRevision } from '../../document';
import { useProjectStore } from '../../project/store';
import { setStyleText } from '../../shell/cssScoping';
import { useSceneEditStore } from '../sceneEditStore';
import type { SceneNode } from '../sceneTypes';
import { sceneInstanceCache, urlCache } from '../useSceneInstances';
import { leadingRules, ownNodeRules, type ScenePreviewInput } from './scenePreviewCss';

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz';

/** "se-" and six random base-36 characters. */
export function newPreviewInstanceId(random: () => number = Math.random): string {
  let id = 'se-';
  for (let i = 0; i < 6; i++) id += BASE36[Math.floor(random() * 36) % 36];
  return id;
}

const joinRules = (pieces: readonly string[]) => pieces.filter((piece) => piece !== '').join('\n');

export function useScenePreviewCss(): { instanceId: string } {
  const sceneEdit = useSceneEditStore();
  const project = useProjectStore();
  const instanceId = newPreviewInstanceId();
  const element = document.createElement('style');
  element.id = `se-preview-${instanceId}`;
  document.head.appendChild(element);

  const input = (): ScenePreviewInput => ({
    root: sceneEdit.sceneRoot,
    styles: project.styles,
    instanceCache: sceneInstanceCache,
    urlCache,
    scope: instanceId,
  });

  // Keyed by the node object: a node replaced (an undo, a paste) gets its rules anew, and a
  // node that left the tree takes its entry with it. A node's rules follow its stamp, which
  // the undo history and the kept draft make for every node anyway, and read the node itself
  // raw: followed member by member, the rules held a link of the reactivity system for each
  // member they read, about as many as the stamp holds. A stamp also moves after an edit
  // below its node, whose rules then come out the same and change nothing. What lies outside
  // the node (the project's text styles, the instanced scenes, the image addresses, a mask's
  // target in the tree) is still read through its proxy and followed as before.
  const { stampOf } = treeRevision();
  const nodeRules = new WeakMap<SceneNode, ComputedRef<string>>();
  function rulesOf(node: SceneNode): string {
    const raw = toRaw(node);
    let rules = nodeRules.get(raw);
    if (!rules) {
      rules = computed(() => {
        stampOf(raw);
        return joinRules(ownNodeRules(raw, input()));
      });
      nodeRules.set(raw, rules);
    }
    return rules.value;
  }

  const styleText = computed(() => {
    const pieces = leadingRules(input());
    const visit = (node: SceneNode) => {
      pieces.push(rulesOf(node));
      for (const child of node.children) visit(child);
    };
    visit(sceneEdit.sceneRoot);
    return joinRules(pieces);
  });

  const stop = watch(styleText, (text) => setStyleText(element, text), { immediate: true });

  onScopeDispose(() => {
    stop();
    element.remove();
  });
  return { instanceId };
}
