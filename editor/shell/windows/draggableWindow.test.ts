// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createApp, h, nextTick } from 'vue';
import { installShell } from '../installShell';
import draggableWindow from './draggableWindow.vue';
import { provideBottomPanelHeight } from './workspaceInsets';

afterEach(() => {
  vi.useRealTimers();
  document.body.innerHTML = '';
});

/** Mounts a window, inside a frame whose open bottom panel is `panel` pixels high when one is given. */
async function mountWindow(props: Record<string, unknown> = { width: 500, height: 300, allowMaximize: true, windowOpenPosition: 3 }, panel?: number) {
  vi.useFakeTimers({ toFake: ['performance'] });
  const onFront = vi.fn();
  const host = document.createElement('div');
  document.body.append(host);
  const app = createApp({
    setup() {
      if (panel !== undefined) provideBottomPanelHeight(() => panel);
      return () => h(draggableWindow, { title: 'Notes', ...props, onBringToFront: onFront });
    },
  });
  installShell(app);
  app.mount(host);
  await nextTick();
  return { section: host.querySelector<HTMLElement>('.draggable-window')!, title: host.querySelector<HTMLElement>('.window-titlebar')!, onFront };
}

describe('a floating window', () => {
  it('opens in its cascade slot, ignores a double-click while it appears, then toggles on one', async () => {
    const { section, title, onFront } = await mountWindow();
    expect(onFront).toHaveBeenCalledTimes(1);
    expect([section.style.left, section.style.top, section.style.zIndex]).toEqual(['90px', '90px', '1']);
    title.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    await nextTick();
    expect(section.className).toContain('window-normal');

    vi.advanceTimersByTime(601);
    title.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    await nextTick();
    expect(section.className).toContain('window-maximised');
    title.dispatchEvent(new MouseEvent('dblclick', { bubbles: true }));
    await nextTick();
    expect(section.className).toContain('window-normal');
    expect(onFront).toHaveBeenCalledTimes(2);
  });

  it('keeps its right edge when the left handle drags past the minimum width', async () => {
    const { section } = await mountWindow();
    section.querySelector('.window-resize-w')!.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, clientX: 90, clientY: 200 }));
    window.dispatchEvent(new MouseEvent('mousemove', { clientX: 900, clientY: 200 }));
    window.dispatchEvent(new MouseEvent('mouseup', {}));
    await nextTick();
    expect([section.style.left, section.style.width]).toEqual(['490px', '100px']);
  });

  it.each([
    // The frame's file browser open at 240 pixels, and no frame around the window (the hub).
    { name: 'inside a frame with a bottom panel', panel: 240, want: ['780px', '70px', '540px'] },
    { name: 'without a frame', panel: undefined, want: ['780px', '70px', '780px'] },
  ])('placed at the right edge leaves room for the bottom panel ($name)', async ({ panel, want }) => {
    Object.assign(window, { innerWidth: 1400, innerHeight: 900 });
    const { section } = await mountWindow({ width: 600, height: 400, mountPosition: 'right' }, panel);
    expect([section.style.left, section.style.top, section.style.height]).toEqual(want);
  });
});
