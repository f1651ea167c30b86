import { describe, expect, it } from 'vitest';
import { ENGINE_MODULES, isEditorTypeEnabled, moduleSettingKey } from './engineModules';
import { EDITOR_TYPE_BY_EXTENSION, editorTypeRow } from './fileTypes';

describe('extension table and engine modules', () => {
  it('has the 29 rows in order, with three singleton editors', () => {
    expect(Object.keys(EDITOR_TYPE_BY_EXTENSION).join(' ')).toBe(
      'kvcp kvsc kv3d kvch kvss glb gltf json skel atlas wav mp3 ogg png jpg jpeg webp bmp avif svg gif mp4 webm ogv ott ttf otf woff woff2',
    );
    expect(Object.entries(EDITOR_TYPE_BY_EXTENSION).filter(([, row]) => row.singleton).map(([ext]) => ext)).toEqual(['kvcp', 'kvsc', 'kv3d']);
    expect(editorTypeRow('toString')).toBeUndefined();
  });

  it('names each module switch "modules.<id>"', () => {
    expect(ENGINE_MODULES.map((module) => moduleSettingKey(module.id))).toEqual(['modules.narrative', 'modules.3d', 'modules.visualScripting', 'modules.spine']);
  });

  it.each([
    ['chapter', {}, true],
    ['chapter', { narrative: false }, false],
    ['scene3d', {}, false],
    ['model', { '3d': true }, true],
    ['spineAtlas', { spine: false }, false],
    ['visualScriptEditor', { visualScripting: true }, true],
    ['scene', { narrative: false, '3d': false }, true],
    ['other', {}, true],
    [undefined, {}, true],
  ])('%s with %j is enabled: %s', (type, enabled, expected) => {
    expect(isEditorTypeEnabled(type, enabled)).toBe(expected);
  });
});
