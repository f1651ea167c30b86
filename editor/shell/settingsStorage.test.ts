// @vitest-environment happy-dom
import { beforeEach, describe, expect, it } from 'vitest';
import { settingsStorage } from './settingsStorage';

describe('settingsStorage', () => {
  beforeEach(() => localStorage.clear());

  it('writes the default back on the first read of a missing key', () => {
    expect(settingsStorage.get('scene_editor.show_grid', true)).toBe(true);
    expect(localStorage.getItem('app_settings_scene_editor.show_grid')).toBe('true');
    expect(settingsStorage.get('theme', 'dark')).toBe('dark');
    expect(localStorage.getItem('app_settings_theme')).toBe('"dark"');
  });

  it('returns the stored value instead of the default', () => {
    localStorage.setItem('app_settings_theme', '"light"');
    expect(settingsStorage.get('theme', 'dark')).toBe('light');
    settingsStorage.set('focusMode_fontSize', 22);
    expect(settingsStorage.get('focusMode_fontSize', 18)).toBe(22);
  });

  it('answers the default for text that is not JSON and leaves that text in place', () => {
    localStorage.setItem('app_settings_hub_viewMode', 'grid');
    expect(settingsStorage.get('hub_viewMode', 'list')).toBe('list');
    expect(settingsStorage.get('hub_viewMode', 'list')).toBe('list');
    expect(localStorage.getItem('app_settings_hub_viewMode')).toBe('grid');
  });

  it('removes an entry', () => {
    settingsStorage.set('language', 'fr');
    settingsStorage.remove('language');
    expect(localStorage.getItem('app_settings_language')).toBeNull();
  });
});
