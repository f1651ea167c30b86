import { afterEach, describe, expect, it } from 'vitest';
import { BrowserStorageBackend } from './browserStorageBackend';
import { canUseDeviceFolders, getDefaultBackend, resetDefaultBackend } from './defaultBackend';
import { DesktopFolderBackend } from './desktopFolderBackend';

const global = globalThis as { window?: unknown };

afterEach(() => {
  resetDefaultBackend();
  delete global.window;
});

describe('default backend', () => {
  it('is the desktop folder inside the host and browser storage elsewhere, made once until reset', () => {
    global.window = { __KORVEL_INTERNALS__: { invoke: async () => null } };
    const desktop = getDefaultBackend();
    expect(desktop).toBeInstanceOf(DesktopFolderBackend);
    expect(getDefaultBackend()).toBe(desktop);
    resetDefaultBackend();
    global.window = {};
    expect(getDefaultBackend()).toBeInstanceOf(BrowserStorageBackend);
  });

  it('offers device folders only with a folder picker outside a framing store page', () => {
    const self = {};
    global.window = { top: self, self };
    expect(canUseDeviceFolders()).toBe(false);
    global.window = { top: self, self, showDirectoryPicker: async () => ({}) };
    expect(canUseDeviceFolders()).toBe(true);
    global.window = {
      top: {}, self, showDirectoryPicker: async () => ({}),
      location: { ancestorOrigins: ['https://html-classic.itch.zone'] },
    };
    expect(canUseDeviceFolders()).toBe(false);
  });
});
