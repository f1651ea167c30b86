// @vitest-environment happy-dom
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createPinia, setActivePinia } from 'pinia';
import { useProjectStore } from '../../project/store';
import type { StorageBackend } from '../../project/backends/storageBackend';
import { useSceneEditStore } from '../sceneEditStore';
import { useScriptEditorBridge } from '../script/useScriptEditorBridge';
import { handlerFunctionName, handlerKeyFilter, sanitizeHandlerInput, scriptDefinesHandler } from './handlerNames';
import { useScriptHandlers } from './useScriptHandlers';

describe('handler names', () => {
  it('keeps a typed or pasted handler to a name and a plain argument list', () => {
    const typed = [...'go to(1, 2)'].filter((key) => handlerKeyFilter({ key })).join('');
    expect(sanitizeHandlerInput(typed)).toBe('go_to(1_2)');
    expect(sanitizeHandlerInput('go to(1, 2)')).toBe('go_to(1_2)');
    expect(handlerFunctionName('go_to(1_2)')).toBe('go_to');
    expect(handlerFunctionName('(x)')).toBe('');
    expect(handlerKeyFilter({ key: ',', ctrlKey: true })).toBe(true);
    expect(handlerKeyFilter({ key: 'Backspace' })).toBe(true);
  });

  it.each([
    ['', 'anything', true],
    ['onTap', 'onTap(e) {},', true],
    ['onTap', 'a: 1,\n  onTap : function () {},', true],
    ['onTap', 'async onTap(e) {},', true],
    ['onTap', 'x(){},\n*onTap() {},', true],
    ['onTap', 'async *onTap() {},', true],
    ['onTap', 'get onTap() { return 1 },', true],
    ['onTap', 'onStart(){ const a = this.onTap(); },', false],
    ['onTap', 'myonTap(e) {},', false],
    ['on.Tap', 'onxTap(e) {},', false],
  ])('the method %j in %j counts as defined: %s', (name, script, expected) => {
    expect(scriptDefinesHandler(script, name)).toBe(expected);
  });
});

describe('adding a handler stub', () => {
  beforeEach(() => {
    setActivePinia(createPinia());
    useScriptEditorBridge().register(null);
  });

  it('appends after exactly one blank line to an inline script and shows the script', async () => {
    const store = useSceneEditStore();
    store.sceneRoot.props.script = 'foo(){},\n\n\n  \n';
    expect(await useScriptHandlers().addHandlerFunctionToScript('onPlay')).toBe(true);
    expect(store.sceneRoot.props.script).toBe('foo(){},\n\nonPlay(e) {\n  \n},');
    expect(store.isDirty).toBe(true);
    expect(store.showScript).toBe(true);
    expect(useScriptHandlers().handlerFnExists('onPlay')).toBe(true);
  });

  it('offers the stub to an open script editor first', async () => {
    const insertAtEnd = vi.fn(() => true);
    useScriptEditorBridge().register({ insertAtEnd });
    const store = useSceneEditStore();
    await useScriptHandlers().addHandlerFunctionToScript('onPlay');
    expect(insertAtEnd).toHaveBeenCalledWith('onPlay(e) {\n  \n},');
    expect(store.sceneRoot.props.script).toBeUndefined();
  });

  it('writes to the shared draft, read first, when the root names a shared script', async () => {
    useProjectStore().activeBackend = { readFileRaw: async () => 'shared(){},' } as unknown as StorageBackend;
    const store = useSceneEditStore();
    store.sceneRoot.props.script = 'inline(){},';
    store.sceneRoot.props.scriptRef = 'assets/s.kvss';
    const handlers = useScriptHandlers();
    expect(await handlers.addHandlerFunctionToScript('onPlay')).toBe(true);
    expect(store.sharedScriptDraft).toBe('shared(){},\n\nonPlay(e) {\n  \n},');
    expect(store.sceneRoot.props.script).toBe('inline(){},');
    expect(handlers.handlerFnExists('shared')).toBe(true);
    expect(handlers.handlerFnExists('inline')).toBe(false);
  });
});
