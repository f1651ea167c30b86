// The records of a 3D scene document (.kv3d): a tree of 3D nodes under a root that carries
// the scene's environment.

export const ROOT_ID_3D = '__root__';

export type Node3DType = 'group' | 'mesh' | 'light_point' | 'light_directional' | 'camera';

export type Props3D = Record<string, unknown>;

export interface SceneNode3D {
  id: string;
  name: string;
  /** One of `Node3DType`; files of earlier versions may hold "light_ambient". */
  type: string;
  visible: boolean;
  locked?: boolean;
  x: number;
  y: number;
  z: number;
  /** Degrees, applied in the order X, Y, Z. */
  rotationX: number;
  rotationY: number;
  rotationZ: number;
  scaleX: number;
  scaleY: number;
  scaleZ: number;
  props: Props3D;
  children: SceneNode3D[];
}

export interface Scene3DEnvironment {
  clearFlag: 'solid' | 'transparent';
  backgroundColor: string;
  ambientColor: string;
  ambientIntensity: number;
  fogEnabled: boolean;
  fogType: 'linear' | 'exponential';
  fogColor: string;
  fogNear: number;
  fogFar: number;
  fogDensity: number;
}

/** The file fields other than the root, carried through unchanged. */
export interface Scene3DFileMeta {
  version: number;
  name: string;
  description: string;
}

export interface Scene3DFile extends Scene3DFileMeta {
  root: SceneNode3D;
}

export function defaultEnvironment3D(): Scene3DEnvironment {
  return {
    clearFlag: 'solid',
    backgroundColor: '#1a1a1a',
    ambientColor: '#404040',
    ambientIntensity: 1,
    fogEnabled: false,
    fogType: 'linear',
    fogColor: '#1a1a1a',
    fogNear: 1,
    fogFar: 50,
    fogDensity: 0.05,
  };
}
