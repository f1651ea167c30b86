import type { UiMessages } from '../uiMessages';

const sceneEditor: UiMessages = {
  ctx: {
    hide: 'Hide',
    show: 'Show',
    lock: 'Lock',
    unlock: 'Unlock',
  },
  dialog: {
    unsavedSceneChanges: 'Unsaved Scene Changes',
    discardChanges: 'Discard changes?',
    discardAndSwitch: 'This scene has unsaved changes. Discard them and switch scenes?',
  },
  sceneName: 'Scene',
  defaultTextContent: 'New text node',
  defaultCheckboxLabel: 'Option',
  defaultTextInputPlaceholder: 'Type here...',
  nodeTypes: {
    container: 'Container',
    text: 'Text',
    image: 'Image',
    video: 'Video',
    button: 'Button',
    slider: 'Slider',
    checkbox: 'Checkbox',
    textInput: 'Text Input',
    sceneInstance: 'Scene Instance',
    scene3dInstance: '3D Scene Instance',
    spine: 'Spine Character',
    marker: 'Marker',
    animator: 'Animator',
    particles: 'Particles',
  },
  animBodyHint: "Body only - e.g. from {'{'} opacity:0 {'}'} to {'{'} opacity:1 {'}'}",
  prewarm: 'Prewarm',
  spawnRadius: 'Spawn Radius',
  spawnSize: 'Spawn Size',
  spawnOffset: 'Spawn Offset',
  noise: 'Noise',
  groupSelectorPlaceholder: 'Choose a group…',
  addGroup: 'Add Group',
  script: {
    unreadable: 'The shared script "{path}" could not be read ({error}). It is shown read-only and the scene will not write it.',
  },
};

export default sceneEditor;
