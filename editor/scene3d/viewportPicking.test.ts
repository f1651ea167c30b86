import { describe, expect, it } from 'vitest';
import * as THREE from 'three';
import { isPickingClick, placementOf, previewedCameraId, toNormalisedDevice } from './viewportPicking';

describe('the 3D viewport gestures', () => {
  it.each([
    [{ x: 10, y: 10, gizmoDragging: false }, 13, 12, 0, true],
    [{ x: 10, y: 10, gizmoDragging: false }, 20, 10, 0, false],
    [{ x: 10, y: 10, gizmoDragging: true }, 10, 10, 0, false],
    [{ x: 10, y: 10, gizmoDragging: false }, 10, 10, 2, false],
    [null, 10, 10, 0, false],
  ])('press %j released at (%i, %i) with button %i picks: %s', (press, x, y, button, picks) => {
    expect(isPickingClick(press, x, y, button)).toBe(picks);
  });

  it('maps the canvas corners to device coordinates', () => {
    const rect = { left: 100, top: 50, width: 200, height: 100 };
    expect(toNormalisedDevice(100, 50, rect)).toEqual({ x: -1, y: 1 });
    expect(toNormalisedDevice(300, 150, rect)).toEqual({ x: 1, y: -1 });
  });

  it('previews the pinned camera whatever is selected, else a selected camera', () => {
    expect(previewedCameraId('cam-a', 'mes-b', 'mesh')).toBe('cam-a');
    expect(previewedCameraId(null, 'cam-b', 'camera')).toBe('cam-b');
    expect(previewedCameraId(null, 'mes-b', 'mesh')).toBeNull();
  });

  it('writes a gizmo rotation back in degrees', () => {
    const object = new THREE.Object3D();
    object.position.set(1, 2, 3);
    object.rotation.set(Math.PI / 2, 0, -Math.PI / 4);
    object.scale.set(2, 1, 1);
    expect(placementOf(object)).toEqual({ x: 1, y: 2, z: 3, rotationX: 90, rotationY: 0, rotationZ: -45, scaleX: 2, scaleY: 1, scaleZ: 1 });
  });
});
