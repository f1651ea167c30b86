import type { Node3DType, Props3D } from './scene3dTypes';

export interface NodeDef3D {
  type: Node3DType;
  /** Key under "scene3dEditor.nodeTypes.". */
  label: string;
  icon: string;
  color: string;
}

/** The kinds of 3D node, in the order the add menu lists them. */
export const NODE_DEFS3D: readonly NodeDef3D[] = [
  { type: 'group', label: 'group', icon: 'folder', color: '#a3e635' },
  { type: 'mesh', label: 'mesh', icon: 'box', color: '#7c6ff7' },
  { type: 'light_point', label: 'pointLight', icon: 'lightbulb', color: '#facc15' },
  { type: 'light_directional', label: 'directionalLight', icon: 'sun', color: '#facc15' },
  { type: 'camera', label: 'camera', icon: 'camera', color: '#22d3ee' },
];

export function nodeColor3D(type: string): string {
  return NODE_DEFS3D.find((def) => def.type === type)?.color ?? '#888';
}

export function useNodeDefs3D(): { NODE_DEFS3D: readonly NodeDef3D[] } {
  return { NODE_DEFS3D };
}

/** The props a new node of the kind starts with; every geometry prop is kept whatever the shape. */
export function defaultProps3D(type: string): Props3D {
  switch (type) {
    case 'mesh':
      return {
        color: '#7c6ff7', roughness: 0.7, metalness: 0, wireframe: false, castShadow: true, receiveShadow: true,
        shape: 'cube', width: 1, height: 1, depth: 1, radius: 0.5, widthSegments: 32, heightSegments: 16,
        radiusTop: 0.5, radiusBottom: 0.5, radialSegments: 32, modelPath: '',
      };
    case 'light_point':
      return { color: '#ffffff', intensity: 1, distance: 0, decay: 2, castShadow: false };
    case 'light_directional':
      return { color: '#ffffff', intensity: 1, castShadow: false };
    case 'camera':
      return { fov: 50, near: 0.1, far: 1000, isDefault: false };
    default:
      return {};
  }
}
