// What the scene services need from the open project: reading other project files, the
// project's identity and its module switches. By default it is the project store, looked up
// at each call, so tests can put an in-memory project in its place.
import { useProjectStore } from '../project/store';

/** Reads project files by their path segments; a missing or unreadable file is null. */
export interface SceneFileReader {
  /** The file parsed as JSON. */
  readJson(path: readonly string[]): Promise<unknown>;
  /** An object URL of the file's contents. */
  fileUrl(path: readonly string[]): Promise<string | null>;
}

export interface SceneProjectInfo {
  /** Tells open projects apart; empty while no project is open. */
  projectId(): string;
  isEditorTypeModuleEnabled(editorType: string): boolean;
}

export type SceneProjectAccess = SceneFileReader & SceneProjectInfo;

/** The members of the project store that the scene services use. */
export interface ProjectStoreLike {
  projectID: string;
  projectName: string;
  readFileFromPath(path: string[]): Promise<unknown>;
  getFileUrl(path: string[]): Promise<string | null>;
  isEditorTypeModuleEnabled(editorType: string): boolean;
}

function projectStore(): ProjectStoreLike | null {
  try {
    return useProjectStore();
  } catch (e) {
    // No active Pinia: nothing is open, so every file reads as missing.
    console.warn('sceneProjectAccess: no project store; scene files read as missing', e);
    return null;
  }
}

/**
 * The project's identity: its "id" setting, or its name for a project whose settings hold no
 * id, so two such projects are still told apart.
 */
export function projectIdentity(store: Pick<ProjectStoreLike, 'projectID' | 'projectName'>): string {
  if (store.projectID) return store.projectID;
  return store.projectName ? `name:${store.projectName}` : '';
}

/** The access that answers from a project store, fetched at every call. */
export function projectStoreAccess(getStore: () => ProjectStoreLike | null): SceneProjectAccess {
  return {
    async readJson(path) {
      return (await getStore()?.readFileFromPath([...path])) ?? null;
    },
    async fileUrl(path) {
      return (await getStore()?.getFileUrl([...path])) ?? null;
    },
    projectId() {
      const store = getStore();
      return store ? projectIdentity(store) : '';
    },
    isEditorTypeModuleEnabled(editorType) {
      return getStore()?.isEditorTypeModuleEnabled(editorType) ?? true;
    },
  };
}

const defaultAccess = projectStoreAccess(projectStore);
let current: SceneProjectAccess = defaultAccess;

export function sceneProjectAccess(): SceneProjectAccess {
  return current;
}

/** Replaces the project access (tests, other hosts); null puts the project store back. */
export function setSceneProjectAccess(access: SceneProjectAccess | null): void {
  current = access ?? defaultAccess;
}

/** A project path as stored in props ("a/b/c.kvsc") split into segments, empty parts dropped. */
export function pathSegments(path: string): string[] {
  return path.split('/').filter((segment) => segment !== '');
}
