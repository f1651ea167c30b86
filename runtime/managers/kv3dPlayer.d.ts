import type { AmbientLight, BufferGeometry, Mesh, Object3D, PerspectiveCamera, Scene, WebGLRenderer } from 'three';

/** A 3D scene node as the player reads it. */
export interface Kv3dNode {
  id?: string;
  type: string;
  visible?: boolean;
  x?: number; y?: number; z?: number;
  rotationX?: number; rotationY?: number; rotationZ?: number;
  scaleX?: number; scaleY?: number; scaleZ?: number;
  props?: Record<string, unknown>;
  children?: Kv3dNode[];
}

export interface Kv3dRendererLike {
  setSize(width: number, height: number, updateStyle?: boolean): void;
  render(scene: Scene, camera: PerspectiveCamera): void;
  dispose(): void;
}

export interface Kv3dModelLoader {
  loadAsync(url: string): Promise<{ scene: Object3D }>;
}

export interface Kv3dPlayerOptions {
  resolveAssetUrl?: (modelPath: string) => string | null | Promise<string | null>;
  createRenderer?: (canvas: HTMLCanvasElement) => Kv3dRendererLike | WebGLRenderer;
  loader?: Kv3dModelLoader;
}

export class Kv3dPlayer {
  constructor(canvas: HTMLCanvasElement, options?: Kv3dPlayerOptions);
  canvas: HTMLCanvasElement;
  scene: Scene;
  camera: PerspectiveCamera;
  ambientLight: AmbientLight;
  renderer: Kv3dRendererLike | WebGLRenderer | null;
  mount(root: Kv3dNode): Promise<void>;
  resize(width: number, height: number): void;
  dispose(): void;
}

export function applyEnvironment(scene: Scene, ambientLight: AmbientLight, props?: Record<string, unknown>): void;
export function applyTransform(object: Object3D, node: Kv3dNode): void;
export function findDefaultCamera(root: Kv3dNode): { node: Kv3dNode; ancestors: Kv3dNode[] } | null;
export function buildGeometry(props?: Record<string, unknown>): BufferGeometry;
export function applyMaterial(mesh: Mesh, props?: Record<string, unknown>): void;
