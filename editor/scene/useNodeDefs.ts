import { computed, type ComputedRef } from 'vue';
import { visibleNodeDefs } from './nodeDefs';
import { sceneProjectAccess, type SceneProjectInfo } from './sceneProjectAccess';
import { sceneText } from './sceneTexts';
import type { NodeType } from './sceneTypes';

/** One entry of the add menus: the type, its label in the editor's language, icon and colour. */
export interface NodeMenuDef {
  type: NodeType;
  label: string;
  /** Name of the icon the menus draw for the type. */
  icon: string;
  color: string;
}

const NODE_ICONS: Readonly<Record<NodeType, string>> = {
  container: 'box',
  text: 'type',
  image: 'image',
  video: 'film',
  button: 'mouse-pointer-click',
  slider: 'sliders-horizontal',
  checkbox: 'square-check',
  textinput: 'text-cursor-input',
  scene: 'layers',
  scene3d: 'box-3d',
  spine: 'bone',
  marker: 'map-pin',
  animator: 'clapperboard',
  particles: 'sparkles',
};

/** The node types offered to add, recomputed when the project's modules or the language change. */
export function useNodeDefs(project: SceneProjectInfo = sceneProjectAccess()): ComputedRef<NodeMenuDef[]> {
  return computed(() => visibleNodeDefs((editorType) => project.isEditorTypeModuleEnabled(editorType)).map((def) => ({
    type: def.type,
    label: sceneText(`sceneEditor.nodeTypes.${def.label}`, def.label),
    icon: NODE_ICONS[def.type],
    color: def.color,
  })));
}
