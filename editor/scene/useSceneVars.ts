// Scene variables: the definitions a scene declares on its root, and the values that an
// instance of that scene inside another one overrides.

import { shallowReactive } from 'vue';
import { sceneProjectAccess, type SceneFileReader } from './sceneProjectAccess';
import type { SceneNode, SceneVarDef } from './sceneTypes';
import { useSceneInstances } from './useSceneInstances';

/** Path -> variable definitions of another scene; [] when it has none or cannot be read. */
export const sceneVarDefs = shallowReactive(new Map<string, SceneVarDef[]>());

const pendingDefs = new Map<string, Promise<void>>();
let cacheGeneration = 0;

export function clearSceneVarDefsCache(): void {
  sceneVarDefs.clear();
  pendingDefs.clear();
  cacheGeneration += 1;
}

/** Whitespace runs become "_", then everything but letters, digits, "_" and "-" is dropped. */
export function sanitizeVarKey(text: string): string {
  return text.replace(/\s+/g, '_').replace(/[^a-zA-Z0-9_-]/g, '');
}

type KeyLike = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'metaKey' | 'altKey' | 'preventDefault'>;

/** Refuses a typed character that cannot be part of a variable key; shortcuts pass. */
export function varKeyFilter(event: KeyLike): boolean {
  if (event.key.length !== 1 || event.ctrlKey || event.metaKey || event.altKey) return true;
  if (/^[a-zA-Z0-9_\- ]$/.test(event.key)) return true;
  event.preventDefault();
  return false;
}

function varValues(node: SceneNode): Record<string, unknown> | undefined {
  const values = node.props?.varValues;
  return values && typeof values === 'object' && !Array.isArray(values) ? (values as Record<string, unknown>) : undefined;
}

export function useSceneVars(reader: SceneFileReader = sceneProjectAccess()) {
  const { loadSceneRootByPath } = useSceneInstances({ reader });

  function loadSceneVarDefs(path: string): Promise<void> {
    if (!path || sceneVarDefs.has(path)) return Promise.resolve();
    const pending = pendingDefs.get(path);
    if (pending) return pending;
    const generation = cacheGeneration;
    const request = (async () => {
      const root = await loadSceneRootByPath(path);
      const defs = root?.props?.sceneVars;
      // A cache cleared while the read ran belongs to another scene now.
      if (generation !== cacheGeneration) return;
      sceneVarDefs.set(path, Array.isArray(defs) ? (defs as SceneVarDef[]) : []);
      pendingDefs.delete(path);
    })();
    pendingDefs.set(path, request);
    return request;
  }

  function getInstanceVarValue(node: SceneNode, key: string): unknown {
    return varValues(node)?.[key];
  }

  function hasInstanceVarOverride(node: SceneNode, key: string): boolean {
    const values = varValues(node);
    return values !== undefined && Object.prototype.hasOwnProperty.call(values, key);
  }

  function setInstanceVarValue(node: SceneNode, key: string, value: unknown): void {
    node.props = node.props ?? {};
    const values = varValues(node) ?? {};
    values[key] = value;
    node.props.varValues = values;
  }

  function clearInstanceVarValue(node: SceneNode, key: string): void {
    if (!hasInstanceVarOverride(node, key)) return;
    delete varValues(node)?.[key];
  }

  function addSceneVarDef(root: SceneNode): void {
    root.props = root.props ?? {};
    if (!Array.isArray(root.props.sceneVars)) root.props.sceneVars = [];
    (root.props.sceneVars as SceneVarDef[]).push({ key: '', type: 'string', default: '' });
  }

  function removeSceneVarDef(root: SceneNode, index: number): void {
    const defs = root.props?.sceneVars;
    if (!Array.isArray(defs) || index < 0 || index >= defs.length) return;
    defs.splice(index, 1);
  }

  return {
    sceneVarDefs,
    loadSceneVarDefs,
    clearSceneVarDefsCache,
    getInstanceVarValue,
    hasInstanceVarOverride,
    setInstanceVarValue,
    clearInstanceVarValue,
    addSceneVarDef,
    removeSceneVarDef,
    sanitizeVarKey,
    varKeyFilter,
  };
}
