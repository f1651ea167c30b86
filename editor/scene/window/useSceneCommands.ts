// The structural commands of the scene editor window, shared by the tree, the canvas and
// the inspector, and the node context menu and window keys that read the command table.
// Commands given an id that no longer exists do nothing.
import { ref } from 'vue';
import { useI18n } from 'vue-i18n';
import type { AnimatorSession } from '../../animation';
import { checkName } from '../../project/projectPath';
import { useProjectStore } from '../../project/store';
import { commandMenu, runKey } from '../../shell/commandTable';
import { useContextMenu } from '../../shell/useContextMenu';
import { useDialog } from '../../shell/useDialog';
import { isTextEditingTarget } from '../../document';
import { resolveNodeRect } from '../nodeRects';
import { useSceneEditStore } from '../sceneEditStore';
import { findNode } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';
import { useCanvasSize } from '../useCanvasSize';
import { useNodeDefs } from '../useNodeDefs';
import { useSceneInstances } from '../useSceneInstances';
import { useSceneNodeFactory } from '../useSceneNodeFactory';
import { useSceneVars } from '../useSceneVars';
import { useTreeExpansion } from '../../shell/widgets';
import { instanceForNode, sceneFileForNode } from './convertToScene';
import { SCENE_COMMANDS, type SceneActions } from './sceneCommands';
import { addChildNode, deleteNodeById, duplicateNodeById, replaceNode } from './sceneTreeEdits';

export interface SceneCommandOptions {
  path: () => string[];
  /** The window's animator session: a deleted animator leaves the animation window. */
  animator: AnimatorSession;
}

export function useSceneCommands(options: SceneCommandOptions) {
  const { t } = useI18n();
  const project = useProjectStore();
  const store = useSceneEditStore();
  const dialogs = useDialog();
  const menu = useContextMenu();
  const factory = useSceneNodeFactory();
  const instances = useSceneInstances();
  const vars = useSceneVars();
  const nodeDefs = useNodeDefs();
  const { canvasW, canvasH } = useCanvasSize();
  const { expandedIds } = useTreeExpansion('scene', ROOT_ID);
  const pendingAddType = ref('container');

  const folder = () => options.path().slice(0, -1);

  function addNode(parentId?: string): void {
    const node = addChildNode(store.sceneRoot, parentId ?? null, (x, y) => factory.makeNode(pendingAddType.value, x, y));
    if (!node) return;
    expandedIds.add(parentId ?? ROOT_ID);
    store.selectedId = node.id;
  }

  function deleteById(id: string): void {
    if (!deleteNodeById(store.sceneRoot, id)) return;
    if (options.animator.node.value?.id === id) options.animator.edit(null);
    if (store.selectedId === id || (store.selectedId && !findNode(store.sceneRoot, store.selectedId))) store.selectedId = ROOT_ID;
  }

  function duplicateById(id: string): void {
    const copy = duplicateNodeById(store.sceneRoot, id);
    if (copy) store.selectedId = copy.id;
  }

  async function setInstanceScene(node: SceneNode, path: string): Promise<void> {
    const current = typeof node.props.scenePath === 'string' ? node.props.scenePath : '';
    if (path === current) return;
    if (path !== '' && (await instances.wouldCreateCycle(path, options.path().join('/')))) {
      await dialogs.showErrorDialog(t('sceneEditor.error.cannotAddScene'), t('sceneEditor.error.sceneCycleMsg'));
      return;
    }
    node.props.scenePath = path;
    if (path !== '') {
      await vars.loadSceneVarDefs(path);
      await instances.fitInstanceToContent(node);
    }
  }

  function promptName(title: string, initialValue: string): Promise<string | null> {
    return dialogs.showPromptDialog(title, {
      initialValue,
      placeholder: t('fileManager.dialog.fileNamePlaceholder'),
      confirmLabel: t('common.create'),
      validate: (text) => (text.trim() === '' ? t('common.nameRequired') : ''),
    });
  }

  /**
   * Creates `base` + `extension` through the project store, which refuses unsafe and taken
   * names; false when refused. The entered name is checked on its own too: ".." plus an
   * extension would pass as a file name, but the author typed a relative name.
   */
  async function createFileOrSay(base: string, extension: string, text: string): Promise<boolean> {
    try {
      checkName(base, 'file name');
      await project.createFile(folder(), `${base}${extension}`, text);
      return true;
    } catch (error) {
      await dialogs.showErrorDialog(t('sceneEditor.error.createFailed'), error instanceof Error ? error.message : String(error));
      return false;
    }
  }

  async function convertScriptToShared(): Promise<void> {
    const root = store.sceneRoot;
    const entered = await promptName(t('sceneEditor.dialog.convertToScriptTitle'), root.name);
    if (entered === null) return;
    const base = entered.trim();
    const script = typeof root.props.script === 'string' ? root.props.script : '';
    if (!(await createFileOrSay(base, '.kvss', script))) return;
    root.props.scriptRef = [...folder(), `${base}.kvss`].join('/');
    root.props.script = '';
    store.showScript = false;
  }

  async function convertToScene(id: string): Promise<void> {
    const node = findNode(store.sceneRoot, id);
    if (!node || id === ROOT_ID) return;
    const entered = await promptName(t('sceneEditor.dialog.convertToSceneTitle'), node.name);
    if (entered === null) return;
    const rect = resolveNodeRect(store.sceneRoot, id, canvasW.value, canvasH.value);
    if (!rect) return;
    const base = entered.trim();
    const document = sceneFileForNode(node, rect, base);
    if (!(await createFileOrSay(base, '.kvsc', JSON.stringify(document, null, 2)))) return;
    const instance = instanceForNode(node, factory.makeNode('scene', node.x, node.y), [...folder(), `${base}.kvsc`].join('/'));
    if (!replaceNode(store.sceneRoot, id, instance)) return;
    store.selectedId = instance.id;
  }

  function actions(target: SceneNode | null): SceneActions {
    return {
      t: (key) => t(key),
      target,
      nodeDefs: nodeDefs.value,
      addNode: (type, parentId) => { pendingAddType.value = type; addNode(parentId); },
      duplicateById,
      convertToScene: (id) => { void convertToScene(id); },
      deleteById,
    };
  }

  function onNodeContextMenu(id: string, event: MouseEvent): void {
    const node = findNode(store.sceneRoot, id);
    if (!node) return;
    store.selectedId = id;
    menu.openContextMenu(event.clientX, event.clientY, commandMenu(SCENE_COMMANDS, actions(node)));
  }

  /** The window's keys act on the selected node. */
  function onKeydown(event: KeyboardEvent): void {
    const selected = () => (store.selectedId ? findNode(store.sceneRoot, store.selectedId) : null);
    runKey(SCENE_COMMANDS, event, () => actions(selected()), isTextEditingTarget(event.target));
  }

  return {
    pendingAddType,
    addNode,
    deleteById,
    duplicateById,
    setInstanceScene,
    convertScriptToShared,
    convertToScene,
    onNodeContextMenu,
    onKeydown,
  };
}
