// Test page: the shared input widgets bound to values the test reads and sets.
import { createApp, h, reactive } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import numField from '../../../editor/shell/widgets/numField.vue';
import colorPicker from '../../../editor/shell/widgets/colorPicker.vue';
import gradientEditor from '../../../editor/shell/widgets/gradientEditor.vue';
import panelBar from '../../../editor/shell/widgets/panelBar.vue';
import { useResizablePanel } from '../../../editor/shell/useResizablePanel';

const state = reactive({
  half: 20 as number,
  five: 20 as number,
  halfEmits: [] as number[],
  changes: [] as number[],
  unit: 'px',
  color: 'rgba(255, 0, 0, 0.5)' as string | undefined,
  colorAlpha: true,
  colorEmits: [] as (string | undefined)[],
  /** Where the colour picker's swatch sits: left and top in pixels. */
  swatchAt: { left: 20, top: 300 },
  gradient: 'linear-gradient(90deg, #ff0000 0%, #0000ff 100%)',
  collapsed: 0,
});

const Harness = {
  setup() {
    // A side panel as the scene editors make one: the bar's collapse button folds it.
    const panel = useResizablePanel({
      settingsKeyWidth: 'widgetsPanel_width', settingsKeyCollapsed: 'widgetsPanel_collapsed',
      defaultWidth: 240, min: 160, max: 400, sign: 1, onToggle: () => { state.collapsed += 1; },
    });
    return () => [
      h(contextMenu),
      h('section', { id: 'fields', style: 'position: absolute; left: 20px; top: 20px; width: 400px' }, [
        h('div', { id: 'half' }, h(numField, {
          modelValue: state.half, min: 0, max: 100, step: 0.5, wide: true,
          units: ['px', '%'], modelUnit: state.unit,
          'onUpdate:modelValue': (value: number) => { state.half = value; state.halfEmits.push(value); },
          'onUpdate:modelUnit': (unit: string) => { state.unit = unit; },
          onChange: (value: number) => { state.changes.push(value); },
        })),
        h('div', { id: 'five' }, h(numField, {
          modelValue: state.five, min: 0, max: 100, step: 5, wide: true, unit: 'px',
          'onUpdate:modelValue': (value: number) => { state.five = value; },
        })),
        h('aside', { id: 'side-panel', style: { width: `${panel.width.value}px` } }, [
          h(panelBar, { title: 'Layers', onCollapse: () => { void panel.toggleCollapsed(); } }),
          panel.collapsed.value ? null : h('div', { id: 'side-panel-body' }, 'Layer list'),
        ]),
      ]),
      h('div', { id: 'picker', style: `position: absolute; left: ${state.swatchAt.left}px; top: ${state.swatchAt.top}px` }, h(colorPicker, {
        modelValue: state.color, alpha: state.colorAlpha, allowGradient: true,
        'onUpdate:modelValue': (value: string | undefined) => { state.color = value; state.colorEmits.push(value); },
      })),
      h('div', { id: 'gradient', style: 'position: absolute; left: 460px; top: 20px; width: 300px' }, h(gradientEditor, {
        modelValue: state.gradient,
        'onUpdate:modelValue': (value: string) => { state.gradient = value; },
      })),
    ];
  },
};

const app = createApp(Harness);
installShell(app);
app.mount('#app');

Object.assign(window, { widgetsTest: state });
document.body.dataset.ready = 'true';
