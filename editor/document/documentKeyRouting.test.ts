// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createApp, defineComponent, h, reactive, ref, type App, type Ref } from 'vue';
import { commandForKey, type Command } from '../shell/commandTable';
import { DOCUMENT_KEYS, type DocumentKeyActions } from './documentKeys';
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
    [{ key: 's', ctrlKey: true }, false, 'save'],
    [{ key: 'S', metaKey: true }, false, 'save'],
    [{ key: 'S', metaKey: true, shiftKey: true }, false, 'save'],
    [{ key: 's', ctrlKey: true }, true, 'save'],
    [{ key: 'z', ctrlKey: true }, false, 'undo'],
    [{ key: 'Z', metaKey: true, shiftKey: true }, false, 'redo'],
    [{ key: 'z', ctrlKey: true }, true, null],
    [{ key: 'z', metaKey: true, shiftKey: true }, true, null],
    [{ key: 'z' }, false, null],
    [{ key: 'z', ctrlKey: true, altKey: true }, false, null],
    [{ key: 's', ctrlKey: true, altKey: true }, false, null],
    [{ key: 'y', ctrlKey: true }, false, null],
  ])('%j (from a text field: %s) asks for %s', (press, fromTextField, command) => {
    const keys = { ctrlKey: false, metaKey: false, shiftKey: false, altKey: false, ...press };
    expect(commandForKey(DOCUMENT_KEYS, keys, fromTextField)?.id ?? null).toBe(command);
  });

  it('runs the document keys over the handlers given, and none that is missing', () => {
    const save = vi.fn();
    const keys = { key: 's', ctrlKey: true, metaKey: false, shiftKey: false, altKey: false };
    commandForKey(DOCUMENT_KEYS, keys, false)?.run?.({ save });
    expect(() => commandForKey(DOCUMENT_KEYS, { ...keys, key: 'z' }, false)?.run?.({ save })).not.toThrow();
    expect(save).toHaveBeenCalledOnce();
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

  it('takes the presses of a window that edits its document beside it, from its text too', () => {
    const beside = document.createElement('div');
    beside.innerHTML = '<div contenteditable="true"></div><button></button>';
    document.body.append(beside);
    const calls: string[] = [];
    mounted.push(mountKeys((root) => useDocumentEditorKeys({
      root, companions: () => [null, beside], windowEntry: () => ({ order: 1 }),
      save: () => { calls.push('save'); }, undo: () => { calls.push('undo'); },
    })).app);
    const front = editor(2);
    press(beside.querySelector('[contenteditable]')!, 's');
    beside.querySelector('button')!.focus();
    press(document.body, 'z');
    expect([calls, front.calls]).toEqual([['save', 'undo'], []]);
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

  // Unlike a table's own key runner, the document keys pass a disabled command's key on to the browser.
  it('reads an editor\'s own table: a command runs on its context, a disabled one leaves the key alone', () => {
    const context = { on: false, hits: [] as string[] };
    const table: Command<typeof context>[] = [
      { id: 'play', keys: [{ key: 'p', mod: true }], enabled: (c) => c.on, run: (c) => c.hits.push('play') },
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
