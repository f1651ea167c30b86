// Project files dragged from the file manager onto the tree or the canvas become nodes.
// A scene that is the open one, or that instances it somewhere below, is refused: the
// scene would contain itself.
import { useI18n } from 'vue-i18n';
import { useDialog } from '../../shell/useDialog';
import {
  droppedExtension, IMAGE_EXTENSIONS, SCENE3D_EXTENSIONS, SCENE_EXTENSIONS, SPINE_ATLAS_EXTENSIONS, SPINE_SKELETON_EXTENSIONS,
} from '../sceneExtensions';
import { sceneProjectAccess } from '../sceneProjectAccess';
import type { SceneNode } from '../sceneTypes';
import { useSceneInstances } from '../useSceneInstances';
import { useSceneNodeFactory } from '../useSceneNodeFactory';
import { useSceneVars } from '../useSceneVars';

export type DroppedFileKind = 'image' | 'scene' | 'scene3d' | 'spineSkeleton' | 'spineAtlas';

/** What a dropped project path is, or null for a file the scene takes no node for. */
export function droppedFileKind(path: string, isEditorTypeEnabled: (editorType: string) => boolean): DroppedFileKind | null {
  const ext = droppedExtension(path);
  if (IMAGE_EXTENSIONS.includes(ext)) return 'image';
  if (SCENE_EXTENSIONS.includes(ext)) return 'scene';
  if (SCENE3D_EXTENSIONS.includes(ext)) return isEditorTypeEnabled('scene3d') ? 'scene3d' : null;
  if (SPINE_SKELETON_EXTENSIONS.includes(ext)) return isEditorTypeEnabled('spineSkeleton') ? 'spineSkeleton' : null;
  if (SPINE_ATLAS_EXTENSIONS.includes(ext)) return isEditorTypeEnabled('spineSkeleton') ? 'spineAtlas' : null;
  return null;
}

export interface FileDropOptions {
  /** The open scene's project path ("a/b.kvsc"). */
  hostPath: () => string;
  /** The kinds this drop target takes. */
  accepts: readonly DroppedFileKind[];
}

export function useSceneFileDrop(options: FileDropOptions) {
  const { t } = useI18n();
  const dialogs = useDialog();
  const instances = useSceneInstances();
  const vars = useSceneVars();
  const factory = useSceneNodeFactory();
  const project = sceneProjectAccess();

  function kindOf(path: string): DroppedFileKind | null {
    const kind = droppedFileKind(path, (type) => project.isEditorTypeModuleEnabled(type));
    return kind && options.accepts.includes(kind) ? kind : null;
  }

  async function refuseScene(path: string): Promise<boolean> {
    const host = options.hostPath();
    if (path === host) {
      await dialogs.showErrorDialog(t('sceneEditor.error.cannotAddScene'), t('sceneEditor.error.sceneSelfMsg'));
      return true;
    }
    if (await instances.wouldCreateCycle(path, host)) {
      await dialogs.showErrorDialog(t('sceneEditor.error.cannotAddScene'), t('sceneEditor.error.sceneCycleMsg'));
      return true;
    }
    return false;
  }

  /** The node a dropped path makes at (x, y), or null when the file is refused or not taken. */
  async function nodeForDroppedPath(path: string, x = 40, y = 40): Promise<SceneNode | null> {
    const kind = kindOf(path);
    if (kind === null) return null;
    if (kind === 'image') {
      await instances.cacheImageUrl(path);
      const node = factory.makeNode('image', x, y);
      node.props.src = path;
      return node;
    }
    if (kind === 'scene') {
      if (await refuseScene(path)) return null;
      await vars.loadSceneVarDefs(path);
      const node = factory.makeNode('scene', x, y);
      node.props.scenePath = path;
      await instances.fitInstanceToContent(node);
      return node;
    }
    if (kind === 'scene3d') {
      const node = factory.makeNode('scene3d', x, y);
      node.props.scene3dPath = path;
      return node;
    }
    const node = factory.makeNode('spine', x, y);
    node.props.spineSkeletonPath = kind === 'spineSkeleton' ? path : '';
    node.props.spineAtlasPath = kind === 'spineAtlas' ? path : '';
    return node;
  }

  return { kindOf, refuseScene, nodeForDroppedPath };
}
