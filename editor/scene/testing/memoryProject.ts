import type { SceneProjectAccess } from '../sceneProjectAccess';
import type { SceneNode } from '../sceneTypes';

/** A project held in memory: files by joined path, with every read counted. */
export interface MemoryProject extends SceneProjectAccess {
  files: Map<string, unknown>;
  reads: string[];
  id: string;
  disabledEditorTypes: Set<string>;
}

export function memoryProject(files: Record<string, unknown> = {}, id = 'project-a'): MemoryProject {
  const project: MemoryProject = {
    files: new Map(Object.entries(files)),
    reads: [],
    id,
    disabledEditorTypes: new Set(),
    async readJson(path) {
      const key = path.join('/');
      project.reads.push(key);
      return project.files.get(key) ?? null;
    },
    async fileUrl(path) {
      const key = path.join('/');
      project.reads.push(key);
      return project.files.has(key) ? `blob:${key}` : null;
    },
    projectId: () => project.id,
    isEditorTypeModuleEnabled: (editorType) => !project.disabledEditorTypes.has(editorType),
  };
  return project;
}

/** A scene file whose root holds the given children. */
export function sceneWith(children: SceneNode[], rootProps: Record<string, unknown> = {}): unknown {
  return {
    version: 1, name: '', description: '',
    root: {
      id: '__root__', name: 'Scene', type: 'container', visible: true, userSelect: true,
      x: 0, y: 0, w: 1280, h: 720, rotation: 0, opacity: 1, zIndex: 0, props: rootProps, children,
    },
  };
}

/** A bare node for fixtures; unset fields take a new node's values. */
export function fixtureNode(type: string, id: string, fields: Partial<SceneNode> = {}): SceneNode {
  return {
    id, name: id, type, visible: true, userSelect: true, x: 0, y: 0, w: 100, h: 100,
    rotation: 0, opacity: 1, zIndex: 0, props: {}, children: [], ...fields,
  };
}
