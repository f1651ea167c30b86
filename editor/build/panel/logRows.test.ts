// @vitest-environment happy-dom
// The build window's log: its rows, and what a line costs in a long build.
import { mount } from '@vue/test-utils';
import { createPinia } from 'pinia';
import { describe, expect, it, vi } from 'vitest';
import { createUiI18n } from '../../shell/i18n';
import { tooltip } from '../../shell/tooltip';
import type { BuildLogEntry, BuildOptions } from '../buildTypes';
import * as format from './buildLogFormat';
import { createLogRows } from './logRows';
import buildPanel from './buildPanel.vue';
import { UNIT_WAIT } from '../../../tests/support/waits';

const project = vi.hoisted(() => ({
  activeBackend: {},
  projectName: 'Game',
  readProjectSettings: async <T>(_key: string, fallback: T) => fallback,
  writeProjectSettings: async () => {},
  openWindow: () => {},
}));
vi.mock('../../project/store', () => ({ useProjectStore: () => project }));

const build = vi.hoisted(() => ({ lines: 0 }));
vi.mock('../pipeline/buildGame', () => ({
  // Each line on a task of its own, as a real build's come between its reads and writes.
  buildGame: async (options: BuildOptions) => {
    for (let i = 0; i < build.lines; i++) {
      await new Promise((resolve) => setTimeout(resolve, 0));
      options.onLog?.({ level: i % 5 === 0 ? 'step' : 'info', message: `line ${i}`, time: 0 });
    }
    return { ok: true, zipBlob: new Blob([]) };
  },
}));

const at = (h: number, m: number, s: number) => new Date(2026, 0, 2, h, m, s).getTime();

const rowsOf = (list: HTMLElement) => [...list.children].map((row) => [row.className, ...[...row.children].map((part) => `${part.className}=${part.textContent}`)]);

describe('the build log', () => {
  it('writes a row per entry with its level, time, icon and message as text, and clears for a new build', () => {
    const list = document.createElement('div');
    const rows = createLogRows();
    const entries: BuildLogEntry[] = [
      { level: 'step', message: '── Initialising build ──', time: at(9, 5, 30) },
      { level: 'warn', message: '<b>a.png</b> could not be read', time: at(9, 5, 31) },
    ];
    // Lines logged before the list is drawn are written when it comes.
    rows.append(entries[0]!);
    rows.attach(list);
    rows.append(entries[1]!);
    expect(rowsOf(list)).toEqual([
      ['build-log-line step', 'build-log-time=09:05:30', 'build-log-icon=──', 'build-log-message=── Initialising build ──'],
      ['build-log-line warn', 'build-log-time=09:05:31', 'build-log-icon=!', 'build-log-message=<b>a.png</b> could not be read'],
    ]);
    expect(list.querySelector('b')).toBeNull();
    expect(rows.entries).toEqual(entries);
    rows.clear();
    expect([list.children.length, rows.entries.length]).toEqual([0, 0]);
  });

  it('formats each line once in a long build, and shows every line', async () => {
    build.lines = 60;
    const formatted = vi.spyOn(format, 'logTime');
    const wrapper = mount(buildPanel, { global: { plugins: [createPinia(), createUiI18n('en')], directives: { tooltip } }, attachTo: document.body });
    expect(wrapper.text()).toContain('No log entries');
    await wrapper.find('.build-button.primary').trigger('click');
    await vi.waitFor(() => expect(wrapper.find('.build-status.done').exists()).toBe(true), UNIT_WAIT);
    expect(wrapper.findAll('.build-log-message').map((line) => line.text())).toEqual(Array.from({ length: 60 }, (_, i) => `line ${i}`));
    expect(wrapper.text()).not.toContain('No log entries');
    expect(formatted).toHaveBeenCalledTimes(60);
    wrapper.unmount();
  });
});
