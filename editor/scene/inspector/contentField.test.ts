// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { mount } from '@vue/test-utils';
import { undo } from '@codemirror/commands';
import { EditorView } from '@codemirror/view';
import { drawnText } from '../canvas/canvasNodeStyle';
import { fixtureNode } from '../testing/memoryProject';
import contentField from './contentField.vue';
import { LONG_TEXT } from './contentLength';

const longText = 'x'.repeat(LONG_TEXT + 1);

function mountField(modelValue: string, nodeId = 'tex-1') {
  return mount(contentField, { props: { modelValue, nodeId, label: 'Content' }, attachTo: document.body });
}

const viewOf = (wrapper: ReturnType<typeof mountField>) => EditorView.findFromDOM(wrapper.find('.content-view .cm-editor').element as HTMLElement);

describe('the Content field', () => {
  it.each<[string, string, boolean]>([
    ['an ordinary text in a text box', 'Once upon a time', false],
    ['a text of the longest length in a text box', 'x'.repeat(LONG_TEXT), false],
    ['a longer text in the view that lays out only its lines in view', longText, true],
  ])('shows %s', (_what, text, inView) => {
    const wrapper = mountField(text);
    expect(wrapper.find('textarea').exists()).toBe(!inView);
    if (inView) expect(viewOf(wrapper)?.state.doc.toString()).toBe(text);
    else expect((wrapper.find('textarea').element as HTMLTextAreaElement).value).toBe(text);
    wrapper.unmount();
  });

  it('leaves the text box for the view when a paste makes the text long, with the caret at its end', async () => {
    const wrapper = mountField('Short');
    const box = wrapper.find('textarea').element as HTMLTextAreaElement;
    box.focus();
    box.value = `Short${longText}`;
    box.setSelectionRange(box.value.length, box.value.length);
    await wrapper.find('textarea').trigger('input');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(wrapper.emitted('update:modelValue')).toEqual([[`Short${longText}`]]);
    expect(wrapper.find('textarea').exists()).toBe(false);
    const view = viewOf(wrapper)!;
    expect(view.state.doc.toString()).toBe(`Short${longText}`);
    expect(view.state.selection.main.head).toBe(box.value.length);
    wrapper.unmount();
  });

  it('gives out each edit of the view, takes a change from elsewhere, and goes back to a text box for another node', async () => {
    const wrapper = mountField(longText);
    const view = viewOf(wrapper)!;
    view.dispatch({ changes: { from: 0, insert: 'A' } });
    expect(wrapper.emitted('update:modelValue')).toEqual([[`A${longText}`]]);
    await wrapper.setProps({ modelValue: `A${longText}` });
    expect(view.state.doc.length).toBe(longText.length + 1);
    await wrapper.setProps({ modelValue: `${longText}B` });
    expect(view.state.doc.toString()).toBe(`${longText}B`);
    expect(wrapper.emitted('update:modelValue')).toHaveLength(1);
    await wrapper.setProps({ modelValue: 'Another node', nodeId: 'tex-2' });
    expect((wrapper.find('textarea').element as HTMLTextAreaElement).value).toBe('Another node');
    // An undo that brings a long text back to the node shown in a text box.
    await wrapper.setProps({ modelValue: longText });
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(wrapper.find('textarea').exists()).toBe(false);
    expect(viewOf(wrapper)?.state.doc.toString()).toBe(longText);
    wrapper.unmount();
  });

  /**
   * A paste of `text` into the text box over its characters `from` to `to`, as the browser sends
   * it. The box is not focused: this DOM tells of a selection change while the view is still
   * making it, which the view refuses (a browser tells it later; the focus is tried there).
   */
  function paste(box: HTMLTextAreaElement, text: string, from: number, to: number): ClipboardEvent {
    box.setSelectionRange(from, to);
    const clipboardData = new DataTransfer();
    clipboardData.setData('text/plain', text);
    const event = new ClipboardEvent('paste', { clipboardData, bubbles: true, cancelable: true });
    box.dispatchEvent(event);
    return event;
  }

  it('makes a paste that would make the text long in the view, over the selection, as a step its undo takes back', async () => {
    const wrapper = mountField('Once upon a time');
    const box = wrapper.find('textarea').element as HTMLTextAreaElement;
    const event = paste(box, longText, 5, 9);
    expect(event.defaultPrevented).toBe(true);
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(wrapper.find('textarea').exists()).toBe(false);
    const view = viewOf(wrapper)!;
    const whole = `Once ${longText} a time`;
    expect(view.state.doc.toString()).toBe(whole);
    expect(view.state.selection.main.head).toBe(5 + longText.length);
    expect(wrapper.emitted('update:modelValue')).toEqual([[whole]]);
    undo(view);
    expect(wrapper.emitted('update:modelValue')?.at(-1)).toEqual(['Once upon a time']);
    wrapper.unmount();
  });

  it('leaves a paste that keeps the text short to the text box', () => {
    const wrapper = mountField('Once upon a time');
    const box = wrapper.find('textarea').element as HTMLTextAreaElement;
    expect(paste(box, 'x'.repeat(LONG_TEXT - 16), 16, 16).defaultPrevented).toBe(false);
    expect(wrapper.find('textarea').exists()).toBe(true);
    wrapper.unmount();
  });

  it('has the canvas draw the start of each text it gives out, and of any other text its own', async () => {
    const wrapper = mountField(longText);
    const view = viewOf(wrapper)!;
    const node = fixtureNode('text', 'tex-1', { w: 80, h: 24 });
    const drawn = (text: string) => drawnText(text, node, 1280, 720);
    const givenLast = () => wrapper.emitted<[string]>('update:modelValue')!.at(-1)![0];
    view.dispatch({ changes: { from: 0, insert: 'A' } });
    expect(drawn(givenLast())).toBe(`A${longText}`.slice(0, 4096));
    view.dispatch({ changes: { from: 0, insert: 'C' } });
    expect(drawn(givenLast()).startsWith('CAx')).toBe(true);
    // A text of the same length from elsewhere (the scene's undo), drawn before the field takes it in.
    const restored = `BB${longText}`;
    expect(drawn(restored).startsWith('BBx')).toBe(true);
    await wrapper.setProps({ modelValue: restored });
    expect(drawn(restored).startsWith('BBx')).toBe(true);
    wrapper.unmount();
  });
});
