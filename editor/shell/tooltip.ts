import type { Directive } from 'vue';
import { placeTooltip } from './tooltipPlacement';

export const TOOLTIP_DELAY_MS = 750;

interface TooltipBinding {
  text: string;
  timer: ReturnType<typeof setTimeout> | null;
  shown: HTMLDivElement | null;
  start: () => void;
  hide: () => void;
}

const bindings = new WeakMap<HTMLElement, TooltipBinding>();
const HIDE_EVENTS = ['mouseleave', 'blur', 'mousedown', 'pointerdown', 'click'] as const;
const SHOW_EVENTS = ['mouseenter', 'focus'] as const;

function showTooltip(element: HTMLElement, binding: TooltipBinding): void {
  const tip = document.createElement('div');
  tip.className = 'app-tooltip';
  tip.textContent = binding.text;
  document.body.appendChild(tip);
  const tipBox = tip.getBoundingClientRect();
  const { left, top } = placeTooltip(element.getBoundingClientRect(), tipBox, window.innerWidth, { x: window.scrollX, y: window.scrollY });
  tip.style.left = `${left}px`;
  tip.style.top = `${top}px`;
  binding.shown = tip;
  requestAnimationFrame(() => tip.classList.add('visible'));
}

/** Shows its value as a text 750 ms after the pointer enters, or the focus reaches, the element. */
export const tooltip: Directive<HTMLElement, string | null | undefined> = {
  mounted(element, { value }) {
    const binding: TooltipBinding = {
      text: value ?? '',
      timer: null,
      shown: null,
      start: () => {
        if (!binding.text || binding.timer || binding.shown) return;
        binding.timer = setTimeout(() => {
          binding.timer = null;
          if (element.isConnected) showTooltip(element, binding);
        }, TOOLTIP_DELAY_MS);
      },
      hide: () => {
        if (binding.timer) clearTimeout(binding.timer);
        binding.timer = null;
        binding.shown?.remove();
        binding.shown = null;
      },
    };
    bindings.set(element, binding);
    for (const name of SHOW_EVENTS) element.addEventListener(name, binding.start);
    for (const name of HIDE_EVENTS) element.addEventListener(name, binding.hide);
  },
  updated(element, { value }) {
    const binding = bindings.get(element);
    if (binding) binding.text = value ?? '';
  },
  beforeUnmount(element) {
    const binding = bindings.get(element);
    if (!binding) return;
    binding.hide();
    for (const name of SHOW_EVENTS) element.removeEventListener(name, binding.start);
    for (const name of HIDE_EVENTS) element.removeEventListener(name, binding.hide);
    bindings.delete(element);
  },
};
