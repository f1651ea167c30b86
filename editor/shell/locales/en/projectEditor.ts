import type { UiMessages } from '../uiMessages';

const projectEditor: UiMessages = {
  windowTitle: {
    scene3d: '3D Scene',
  },
  ctx: {
    hideFileBrowser: 'Hide File Browser',
    showFileBrowser: 'Show File Browser',
    hideAnimationWindow: 'Hide Animation Window',
    showAnimationWindow: 'Show Animation Window',
  },
  sceneValidationFailedTitle: 'Scene Validation Failed',
  previewFailedTitle: 'Preview Failed',
  noStartSceneTitle: 'No Start Scene Set',
  noStartSceneMessage: 'Set a start scene in Project Settings → Build before you can play your project.',
};

export default projectEditor;
