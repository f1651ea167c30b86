import { LANGUAGE_NAMES, type UiMessages } from './uiMessages';

// Message syntax: {name} placeholders, plural forms separated by " | " (first for exactly 1),
// and literal braces written as {'{'} and {'}'}.
const messages: UiMessages = {
  common: {
    create: 'Create',
    cancel: 'Cancel',
    delete: 'Delete',
    rename: 'Rename',
    save: 'Save',
    open: 'Open',
    close: 'Close',
    confirm: 'Confirm',
    upload: 'Upload',
    export: 'Export',
    import: 'Import',
    reset: 'Reset',
    off: 'Off',
    instant: 'Instant',
    loading: 'Loading…',
    saving: 'Saving…',
    saveFailed: 'Save failed',
    add: 'Add',
    edit: 'Edit',
    none: 'None',
    back: 'Back',
    forward: 'Forward',
    discard: 'Discard',
    menu: 'Menu',
    search: 'Search…',
    fieldRequired: 'This field is required',
    nameRequired: 'Name cannot be empty',
    error: 'Error',
    optional: 'Optional',
  },
  menu: {
    fileBrowser: 'File Browser',
    animationWindow: 'Animation Window',
    stylesManager: 'Styles Manager',
    fontManager: 'Font Manager',
    variablesManager: 'Variables Manager',
    projectSettings: 'Project Settings',
    preferences: 'Preferences',
    build: 'Build',
    closeProject: 'Close Project',
  },
  fileManager: {
    itemCount: '{n} item | {n} items',
    dialog: {
      newFileTitle: 'New {type}',
    },
    time: {
      minutesAgo: '{n}m ago',
    },
  },
  fileBrowser: {
    itemCount: '{n} item | {n} items',
  },
  projectEditor: {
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
  },
  preferences: {
    language: {
      localisation: 'Localisation',
      language: 'Language',
      names: { ...LANGUAGE_NAMES },
    },
  },
  storyEditor: {
    brokenLink: '{n} broken link | {n} broken links',
  },
  projectSettings: {
    modules: {
      VisualScripting: 'Visual Scripting',
      VisualScriptingDesc: 'Build scene logic from connected nodes in the script graph editor.',
    },
  },
  sceneEditor: {
    animBodyHint: "Body only - e.g. from {'{'} opacity:0 {'}'} to {'{'} opacity:1 {'}'}",
    prewarm: 'Prewarm',
    spawnRadius: 'Spawn Radius',
    spawnSize: 'Spawn Size',
    spawnOffset: 'Spawn Offset',
    noise: 'Noise',
    groupSelectorPlaceholder: 'Choose a group…',
    addGroup: 'Add Group',
  },
  animationWindow: {
    trackActions: 'Track Actions',
  },
  variableManager: {
    variableCount: '{n} variable | {n} variables',
  },
  stylesManager: {
    styleCount: '{n} style | {n} styles',
    groups: 'Groups',
    groupSelectorPlaceholder: 'Choose a group…',
    addGroup: 'Add Group',
    groupHint: 'Groups gather related styles so they are easier to find.',
  },
};

export default messages;
