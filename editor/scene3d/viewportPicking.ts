import type { Object3D } from 'three';

// When a press and release on the 3D viewport count as a click that picks, and where the
// pointer is in the canvas's normalised device coordinates.

/** Beyond this many pixels between press and release the gesture was a camera orbit. */
export const PICK_MOVE_THRESHOLD_PX = 4;

export interface PressRecord {
  x: number;
  y: number;
  /** The gizmo was being dragged when the press began. */
  gizmoDragging: boolean;
}

export function isPickingClick(press: PressRecord | null, x: number, y: number, button: number): boolean {
  if (!press || press.gizmoDragging || button !== 0) return false;
  return Math.hypot(x - press.x, y - press.y) <= PICK_MOVE_THRESHOLD_PX;
}

export function toNormalisedDevice(clientX: number, clientY: number, rect: { left: number; top: number; width: number; height: number }): { x: number; y: number } {
  return {
    x: ((clientX - rect.left) / (rect.width || 1)) * 2 - 1,
    y: -((clientY - rect.top) / (rect.height || 1)) * 2 + 1,
  };
}

/** The camera the inset previews: the pinned one while pinned, else a selected camera. */
export function previewedCameraId(pinnedId: string | null, selectedId: string | null, selectedType: string | null): string | null {
  if (pinnedId) return pinnedId;
  return selectedType === 'camera' ? selectedId : null;
}

/** What the gizmo wrote into its object, as the node stores it: rotations in degrees. */
export function placementOf(object: Pick<Object3D, 'position' | 'rotation' | 'scale'>) {
  const degrees = (radians: number) => Number(((radians * 180) / Math.PI).toFixed(6));
  return {
    x: object.position.x, y: object.position.y, z: object.position.z,
    rotationX: degrees(object.rotation.x), rotationY: degrees(object.rotation.y), rotationZ: degrees(object.rotation.z),
    scaleX: object.scale.x, scaleY: object.scale.y, scaleZ: object.scale.z,
  };
}
