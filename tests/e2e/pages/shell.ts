// Test page: the shell's dialog, context menu, tooltip and theme mounted as the editor mounts them.
import { createApp, h, resolveDirective, withDirectives } from 'vue';
import { installShell } from '../../../editor/shell/installShell';
import { useDialog } from '../../../editor/shell/useDialog';
import { useContextMenu } from '../../../editor/shell/useContextMenu';
import { applyStoredTheme, getTheme, setTheme } from '../../../editor/shell/theme';
import contextMenu from '../../../editor/shell/contextMenu.vue';
import dialogModal from '../../../editor/shell/dialogModal.vue';

const Harness = {
  setup() {
    return () => {
      const tooltip = resolveDirective('tooltip');
      const target = h('button', { id: 'tip-target', style: 'margin: 120px 200px' }, 'Hover me');
      return [
        h(contextMenu),
        h('main', { id: 'panel', class: 'panel' }, [tooltip ? withDirectives(target, [[tooltip, 'Saves the scene']]) : target]),
        h(dialogModal),
      ];
    };
  },
};

const app = createApp(Harness);
installShell(app);
app.mount('#app');
applyStoredTheme();

const answers: Record<string, unknown> = {};

Object.assign(window, {
  shellTest: {
    dialog: useDialog(),
    contextMenu: useContextMenu(),
    getTheme,
    setTheme,
    answers,
    /** Starts a dialog request and records its answer under `name` once it settles. */
    ask(name: string, request: Promise<unknown>) {
      void request.then((answer) => { answers[name] = answer === undefined ? 'closed' : answer; });
    },
  },
});
document.body.dataset.ready = 'true';
