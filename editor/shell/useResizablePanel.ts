import { nextTick, ref, type Ref } from 'vue';
import { settingsStorage } from './settingsStorage';

export interface ResizablePanelOptions {
  settingsKeyWidth: string;
  settingsKeyCollapsed: string;
  defaultWidth: number;
  min: number;
  max: number;
  /** +1 for a panel on the left (grows as the pointer moves right), -1 for one on the right. */
  sign: 1 | -1;
  onToggle?: () => void;
}

export interface ResizablePanel {
  width: Ref<number>;
  collapsed: Ref<boolean>;
  toggleCollapsed(): Promise<void>;
  startResize(event: MouseEvent): void;
}

export function useResizablePanel(options: ResizablePanelOptions): ResizablePanel {
  // A stored width is shown as stored, even outside min..max; only a drag clamps it.
  const width = ref(settingsStorage.get(options.settingsKeyWidth, options.defaultWidth));
  const collapsed = ref(settingsStorage.get(options.settingsKeyCollapsed, false));

  async function toggleCollapsed(): Promise<void> {
    collapsed.value = !collapsed.value;
    settingsStorage.set(options.settingsKeyCollapsed, collapsed.value);
    await nextTick();
    options.onToggle?.();
  }

  function startResize(event: MouseEvent): void {
    event.preventDefault();
    const startX = event.clientX;
    const startWidth = width.value;
    const onMove = (move: MouseEvent) => {
      const wanted = startWidth + (move.clientX - startX) * options.sign;
      width.value = Math.min(options.max, Math.max(options.min, wanted));
    };
    const onUp = () => {
      window.removeEventListener('mousemove', onMove);
      window.removeEventListener('mouseup', onUp);
      settingsStorage.set(options.settingsKeyWidth, width.value);
    };
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
  }

  return { width, collapsed, toggleCollapsed, startResize };
}
