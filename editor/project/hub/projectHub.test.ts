// @vitest-environment happy-dom
// What the hub offers in the desktop host and in a browser.
import { mount } from '@vue/test-utils';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createUiI18n } from '../../shell/i18n';
import { tooltip } from '../../shell/tooltip';
import { resetDefaultBackend } from '../backends/defaultBackend';
import projectHub from './projectHub.vue';

afterEach(() => {
  delete (window as { __KORVEL_INTERNALS__?: unknown }).__KORVEL_INTERNALS__;
  vi.unstubAllGlobals();
  resetDefaultBackend();
});

async function mountHub() {
  const wrapper = mount(projectHub, { global: { plugins: [createUiI18n('en')], directives: { tooltip } }, attachTo: document.body });
  await wrapper.find('[data-template="blank"]').trigger('click');
  return wrapper;
}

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
    vi.stubGlobal('navigator', { ...navigator, storage: { getDirectory: () => new Promise(() => {}) } });
    const wrapper = await mountHub();
    expect(wrapper.text()).toContain('Open Folder');
    const body = document.body.textContent ?? '';
    expect(body).toContain("Your browser doesn't support saving directly to a folder on this device - try Chrome or Edge.");
    expect((document.querySelector('input[value="device"]') as HTMLInputElement).disabled).toBe(true);
    expect((document.querySelector('input[value="browser"]') as HTMLInputElement).checked).toBe(true);
    expect(body).toContain('Initialize Git');
    wrapper.unmount();
  });
});
