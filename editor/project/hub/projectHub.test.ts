// @vitest-environment happy-dom
// What the hub offers in the desktop host and in a browser.
import { flushPromises, mount } from '@vue/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createUiI18n, languageTable } from '../../shell/i18n';
import { LANGUAGE_CODES, type LanguageCode, type UiMessages } from '../../shell/locales/uiMessages';
import { tooltip } from '../../shell/tooltip';
import { resetDefaultBackend } from '../backends/defaultBackend';
import { MemoryDirectoryHandle } from '../testing/memoryDirectoryHandle';
import projectHub from './projectHub.vue';

afterEach(() => {
  delete (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__;
  vi.unstubAllGlobals();
  resetDefaultBackend();
});

async function mountHub(language: LanguageCode = 'en') {
  const table = await languageTable(language);
  const tables = table && language !== 'en' ? { [language]: table } : {};
  const wrapper = mount(projectHub, { global: { plugins: [createUiI18n(language, tables)], directives: { tooltip } }, attachTo: document.body });
  await flushPromises();
  await wrapper.find('[data-template="blank"]').trigger('click');
  return wrapper;
}

/** A browser whose origin-private storage opens as `getDirectory` answers. */
function stubStorage(getDirectory?: () => Promise<unknown>): void {
  vi.stubGlobal('navigator', { ...navigator, storage: getDirectory ? { getDirectory } : {} });
}

const refusing = () => Promise.reject(new DOMException('Security error when calling GetDirectory', 'SecurityError'));

describe('the project hub', () => {
  it('on the desktop offers no Open Folder, no storage choice and no git check box', async () => {
    (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__ = { invoke: async () => null };
    const wrapper = await mountHub();
    expect(wrapper.text()).not.toContain('Open Folder');
    expect(document.body.textContent).toContain('New Project');
    expect(document.body.textContent).not.toContain('Browser Storage');
    expect(document.body.textContent).not.toContain('Initialize Git');
    wrapper.unmount();
  });

  it('in a browser without folder access offers browser storage, explains why, and the git check box', async () => {
    stubStorage(async () => new MemoryDirectoryHandle('').asHandle());
    const wrapper = await mountHub();
    expect(wrapper.text()).toContain('Open Folder');
    const body = document.body.textContent ?? '';
    expect(body).toContain("Your browser doesn't support saving directly to a folder on this device - try Chrome or Edge.");
    expect((document.querySelector('input[value="device"]') as HTMLInputElement).disabled).toBe(true);
    expect((document.querySelector('input[value="browser"]') as HTMLInputElement).checked).toBe(true);
    expect(body).toContain('Initialize Git');
    wrapper.unmount();
  });

  const newDialogText = (table: UiMessages, key: string) => (table.projectHub as Record<string, Record<string, string>>).newDialog[key];

  it.each<[string, (() => Promise<unknown>) | undefined, string]>([
    ['has none', undefined, 'noBrowserStorage'],
    ['refuses to open it', refusing, 'browserStorageRefused'],
  ])('in a browser that %s, offers neither browser storage nor Import, and says why in its own words', async (_what, getDirectory, reasonKey) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const failures = vi.spyOn(console, 'error').mockImplementation(() => {});
    stubStorage(getDirectory);
    const wrapper = await mountHub();
    const browserChoice = document.querySelector('input[value="browser"]') as HTMLInputElement;
    expect(browserChoice.disabled).toBe(true);
    expect(browserChoice.checked).toBe(false);
    const body = document.body.textContent ?? '';
    expect(body).toContain(newDialogText((await languageTable('en'))!, reasonKey));
    expect(body).not.toContain('Security error');
    // Neither storage can be chosen here, so there is nothing to create in.
    expect(document.querySelector<HTMLButtonElement>('.dialog-btn-primary')!.disabled).toBe(true);
    expect(wrapper.find('button[title="Import Project"]').attributes('disabled')).toBeDefined();
    expect(failures).not.toHaveBeenCalled();
    wrapper.unmount();
  });

  it.each(LANGUAGE_CODES)('gives the reason of a refusing storage in the interface language (%s)', async (language) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    stubStorage(refusing);
    const wrapper = await mountHub(language);
    const reason = document.querySelector('input[value="browser"]')!.closest('label')!.querySelector('.hub-reason')?.textContent;
    expect(reason).toBe(newDialogText((await languageTable(language))!, 'browserStorageRefused'));
    wrapper.unmount();
  });
});
