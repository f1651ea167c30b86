import type { UiMessages } from '../uiMessages';

const projectSettings: UiMessages = {
  modules: {
    VisualScripting: 'Visual Scripting',
    VisualScriptingDesc: 'Build scene logic from connected nodes in the script graph editor.',
  },
};

export default projectSettings;
