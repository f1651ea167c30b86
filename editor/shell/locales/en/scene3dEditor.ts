import type { UiMessages } from '../uiMessages';

const scene3dEditor: UiMessages = {
  sceneName: 'Scene',
  sceneTree: 'Scene Tree',
  root: 'Root',
  inspector: 'Inspector',
  selectNodeHint: 'Select a node to inspect',
  translate: 'Translate',
  rotate: 'Rotate',
  scale: 'Scale',
  fitToWindow: 'Fit to window',
  fitToWindowTip: 'Fit to window',
  saveScene: 'Save scene',
  saveSceneTip: 'Save scene',
  showSceneTree: 'Show scene tree',
  showInspector: 'Show inspector',
  lockPreview: 'Lock preview open',
  unlockPreview: 'Unlock preview',
  viewUnavailable: '3D view unavailable: this browser cannot draw WebGL.',
  nodeTypes: {
    group: 'Group',
    mesh: 'Mesh',
    pointLight: 'Point Light',
    directionalLight: 'Directional Light',
    camera: 'Camera',
    cube: 'Cube',
    sphere: 'Sphere',
    plane: 'Plane',
    cylinder: 'Cylinder',
    model: 'Model',
  },
  ctx: {
    addObject: 'Add Object',
  },
};

export default scene3dEditor;
