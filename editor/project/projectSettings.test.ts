import { describe, expect, it } from 'vitest';
import { KORVEL_VERSION, newProjectId, parseProjectSettings, readSetting, serializeProjectSettings, settingsForWrite } from './projectSettings';

describe('project settings', () => {
  it('keeps keys it does not know through a read, a change and a write', () => {
    const file = '{\n  "name": "Basic Narrative",\n  "project.name": "legacy",\n  "custom.flag": [1, {"a": null}]\n}';
    const written = serializeProjectSettings(settingsForWrite(parseProjectSettings(file), { 'display.width': 1920 }));
    expect(JSON.parse(written)).toEqual({
      name: 'Basic Narrative',
      'project.name': 'legacy',
      'custom.flag': [1, { a: null }],
      'display.width': 1920,
      'project.korvelVersion': KORVEL_VERSION,
    });
    expect(written).toBe(JSON.stringify(JSON.parse(written), null, 2));
  });

  it.each([
    ['a present key', { 'display.width': 1920 }, 'display.width', 1280, 1920],
    ['an absent key', {}, 'display.width', 1280, 1280],
    ['a null value', { 'build.startScene': null }, 'build.startScene', '', ''],
    ['a false flag', { 'modules.narrative': false }, 'modules.narrative', true, false],
    ['no record at all', null, 'story.textSpeed', 30, 30],
  ])('reads %s with the reader\'s default', (_what, settings, key, fallback, expected) => {
    expect(readSetting(settings, key, fallback)).toEqual(expected);
  });

  it('reads a missing file as {} and refuses text that is not an object', () => {
    expect(parseProjectSettings(null)).toEqual({});
    expect(() => parseProjectSettings('not json')).toThrow();
    expect(() => parseProjectSettings('[1]')).toThrow('does not hold a JSON object');
  });

  it('makes 8-character ids', () => {
    expect(newProjectId()).toMatch(/^[0-9a-f]{8}$/);
  });
});
