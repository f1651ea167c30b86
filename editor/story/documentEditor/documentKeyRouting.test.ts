// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createApp, defineComponent, h, reactive, ref, type App, type Ref } from 'vue';
import { DOCUMENT_KEYS, commandForPress, type DocumentCommand, type DocumentKeyActions } from './documentCommands';
import { useDocumentEditorKeys } from './useDocumentEditorKeys';

/** Mounts a stand-in editor, with a text field and a button inside it, whose keys `register` sets up. */
function mountKeys(register: (root: Ref<Element | null>) => void): { app: App; host: HTMLElement } {
  const host = document.createElement('div');
  document.body.append(host);
  const app: App = createApp(defineComponent({
    setup() {
      const root = ref<Element | null>(null);
      register(root);
      return () => h('div', { ref: root }, [h('input', { type: 'text' }), h('button'), h('div', { contenteditable: 'true' })]);
    },
  }));
  app.mount(host);
  return { app, host };
}

/** A mounted stand-in for a document editor over the shared document keys. */
function mountEditor(order: number, handlers?: DocumentKeyActions) {
  const calls: string[] = [];
  const entry = reactive({ order });
  const { app, host } = mountKeys((root) => useDocumentEditorKeys({
    root,
    windowEntry: () => entry,
    ...(handlers ?? {
      save: () => { calls.push('save'); },
      undo: () => { calls.push('undo'); },
      redo: () => { calls.push('redo'); },
    }),
  }));
  return {
    calls, entry, app,
    field: host.querySelector('input')!,
    button: host.querySelector('button')!,
    editable: host.querySelector('[contenteditable]')! as HTMLElement,
  };
}

function press(target: EventTarget, key: string, modifiers: KeyboardEventInit = { ctrlKey: true }): KeyboardEvent {
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...modifiers });
  target.dispatchEvent(event);
  return event;
}

const mounted: App[] = [];
function editor(order: number, handlers?: DocumentKeyActions) {
  const made = mountEditor(order, handlers);
  mounted.push(made.app);
  return made;
}

afterEach(() => {
  for (const app of mounted.splice(0)) app.unmount();
  document.body.innerHTML = '';
});

describe('document editor keys', () => {
  it.each([
    [{ key: 's', ctrlKey: true }, 'save'],
    [{ key: 'S', metaKey: true }, 'save'],
    [{ key: 'z', ctrlKey: true }, 'undo'],
    [{ key: 'Z', metaKey: true, shiftKey: true }, 'redo'],
    [{ key: 'z' }, null],
    [{ key: 'z', ctrlKey: true, altKey: true }, null],
    [{ key: 'y', ctrlKey: true }, null],
  ])('%j asks for %s', (press, command) => {
    expect(commandForPress(DOCUMENT_KEYS, { ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...press }, false)?.id ?? null).toBe(command);
  });

  it('sends one press to the editor that holds it, not to every mounted editor', () => {
    const back = editor(1);
    const front = editor(2);
    press(back.button, 'z');
    expect([back.calls, front.calls]).toEqual([['undo'], []]);
  });

  it('sends a press from outside every editor to the front-most one', () => {
    const first = editor(3);
    const second = editor(2);
    press(document.body, 'z', { ctrlKey: true, shiftKey: true });
    first.entry.order = 1;
    press(document.body, 's', { metaKey: true });
    expect([first.calls, second.calls]).toEqual([['redo'], ['save']]);
  });

  it('goes to the editor holding the focus when the press comes from the page', () => {
    const focused = editor(1);
    const other = editor(2);
    focused.button.focus();
    press(document.body, 'z');
    expect([focused.calls, other.calls]).toEqual([['undo'], []]);
  });

  it('leaves undo in text fields and editable content to them, but saves from there', () => {
    const only = editor(1);
    const undoInField = press(only.field, 'z');
    const undoInEditable = press(only.editable, 'z', { metaKey: true, shiftKey: true });
    const save = press(only.field, 's');
    expect(only.calls).toEqual(['save']);
    expect([undoInField.defaultPrevented, undoInEditable.defaultPrevented, save.defaultPrevented]).toEqual([false, false, true]);
  });

  it('keeps the browser\'s Save page shut and stops listening once unmounted', () => {
    const only = editor(1);
    expect(press(document.body, 's').defaultPrevented).toBe(true);
    mounted.splice(0).forEach((app) => app.unmount());
    expect(press(document.body, 's').defaultPrevented).toBe(false);
    expect(only.calls).toEqual(['save']);
  });

  it('reads an editor\'s own table: a command runs on its context, a disabled one leaves the key alone', () => {
    const context = { on: false, hits: [] as string[] };
    const table: DocumentCommand<typeof context>[] = [
      { id: 'play', shortcut: { key: 'p', mod: true }, enabled: (c) => c.on, run: (c) => c.hits.push('play') },
    ];
    mounted.push(mountKeys((root) => useDocumentEditorKeys({ root, windowEntry: () => ({ order: 1 }), commands: table, context })).app);
    const disabled = press(document.body, 'p');
    context.on = true;
    const enabled = press(document.body, 'p');
    expect([disabled.defaultPrevented, enabled.defaultPrevented, context.hits]).toEqual([false, true, ['play']]);
  });

  it('logs a failing command instead of dropping it silently', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    editor(1, { save: () => Promise.reject(new Error('disk full')) });
    press(document.body, 's');
    await Promise.resolve();
    await Promise.resolve();
    expect(error).toHaveBeenCalledWith('documentKeyRouting: save failed:', expect.any(Error));
    error.mockRestore();
  });
});
