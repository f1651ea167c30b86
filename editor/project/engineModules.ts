// Optional feature sets a project switches on and off with "modules.<id>".

export interface EngineModule {
  id: string;
  testingFeature: boolean;
  labelKey: string;
  descriptionKey: string;
  defaultEnabled: boolean;
  editorTypes: readonly string[];
}

export const ENGINE_MODULES: readonly EngineModule[] = Object.freeze([
  {
    id: 'narrative',
    testingFeature: false,
    labelKey: 'projectSettings.modules.narrative',
    descriptionKey: 'projectSettings.modules.narrativeDesc',
    defaultEnabled: true,
    editorTypes: ['chapter', 'character'],
  },
  {
    id: '3d',
    testingFeature: true,
    labelKey: 'projectSettings.modules.3d',
    descriptionKey: 'projectSettings.modules.3dDesc',
    defaultEnabled: false,
    editorTypes: ['scene3d', 'model'],
  },
  {
    id: 'visualScripting',
    testingFeature: true,
    labelKey: 'projectSettings.modules.VisualScripting',
    descriptionKey: 'projectSettings.modules.VisualScriptingDesc',
    defaultEnabled: false,
    editorTypes: ['visualScriptEditor'],
  },
  {
    id: 'spine',
    testingFeature: true,
    labelKey: 'projectSettings.modules.spine',
    descriptionKey: 'projectSettings.modules.spineDesc',
    defaultEnabled: false,
    editorTypes: ['spineSkeleton', 'spineAtlas'],
  },
]);

/** The project setting that switches a module. */
export function moduleSettingKey(id: string): string {
  return `modules.${id}`;
}

/** False only when a module that lists the editor type is switched off. */
export function isEditorTypeEnabled(editorType: string | undefined, enabled: Readonly<Record<string, boolean>>): boolean {
  if (!editorType) return true;
  return ENGINE_MODULES.every((module) => !module.editorTypes.includes(editorType) || (enabled[module.id] ?? module.defaultEnabled));
}
