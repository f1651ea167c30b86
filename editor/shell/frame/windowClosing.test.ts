import { describe, expect, it, vi } from 'vitest';
import type { EditorWindowHandle } from '../windows/editorWindowHandle';
import { closeAllWindows, frameClosing, hasUnsavedChanges } from './windowClosing';

function handle(name: string, dirty: boolean | undefined, answer: boolean, asked: string[]): EditorWindowHandle {
  return {
    save: async () => undefined,
    beforeClose: async () => { asked.push(name); return answer; },
    ...(dirty === undefined ? {} : { isDirty: () => dirty }),
  };
}

describe('closing every window before the project closes', () => {
  it.each([
    ['all agree', [['a', false, true], ['b', true, true], ['c', undefined, true]], true, ['b', 'c', 'a']],
    ['a dirty editor is kept: the clean ones are not closed', [['a', false, true], ['b', true, false]], false, ['b']],
    ['no windows', [], true, []],
  ] as const)('%s', async (_name, rows, closed, order) => {
    const asked: string[] = [];
    const handles = rows.map(([name, dirty, answer]) => handle(name, dirty, answer, asked));
    await expect(closeAllWindows(handles)).resolves.toBe(closed);
    expect(asked).toEqual(order);
  });

  it('warns on unload only for an editor that says it is dirty', () => {
    const asked: string[] = [];
    expect(hasUnsavedChanges([handle('a', false, true, asked), handle('b', undefined, true, asked)])).toBe(false);
    expect(hasUnsavedChanges([handle('a', false, true, asked), handle('b', true, true, asked)])).toBe(true);
  });
});

describe('the frame\'s close routine', () => {
  // An editor that asks once: `answer` true is Save or Discard (the window closes), false is Cancel.
  function editor(answer: boolean) {
    const state = { asked: 0 };
    const handle: EditorWindowHandle = {
      save: async () => undefined,
      beforeClose: async () => {
        state.asked += 1;
        return answer;
      },
      // An editor that discarded may still say dirty until its component goes away.
      isDirty: () => true,
    };
    return { state, handle };
  }

  it.each([
    ['Cancel keeps the window and the project', false, { unloads: 0, windowCloses: 0, holds: true }],
    ['Discard or Save lets the window close, and its second unload through', true, { unloads: 0, windowCloses: 1, holds: false }],
  ] as const)('%s', async (_name, answer, expected) => {
    const { state, handle } = editor(answer);
    let unloads = 0;
    let windowCloses = 0;
    const closing = frameClosing(() => [handle], async () => { unloads += 1; }, async () => { windowCloses += 1; });
    expect(closing.holdsUnload()).toBe(true);
    await closing.closeWindow();
    expect({ unloads, windowCloses, holds: closing.holdsUnload() }).toEqual(expected);
    expect(state.asked).toBe(1);
  });

  // A dirty editor whose question stays open until the test answers it.
  function askingEditor() {
    const question = { asked: 0, answer: (_value: boolean) => {} };
    const handle: EditorWindowHandle = {
      save: async () => undefined,
      beforeClose: () => { question.asked += 1; return new Promise<boolean>((resolve) => { question.answer = resolve; }); },
      isDirty: () => true,
    };
    return { handle, question };
  }

  it('asks once when the window\'s close comes again while the question is open', async () => {
    const { handle, question } = askingEditor();
    let windowCloses = 0;
    const closing = frameClosing(() => [handle], async () => undefined, async () => { windowCloses += 1; });
    const first = closing.closeWindow();
    await closing.closeWindow();
    question.answer(true);
    await first;
    expect({ asked: question.asked, windowCloses }).toEqual({ asked: 1, windowCloses: 1 });
  });

  // The window's close comes while Close Project's question is open: the answer counts for both.
  it.each([
    ['Discard or Save takes the window, the project need not unload first', true, { asked: 1, unloads: 0, windowCloses: 1 }],
    ['Cancel keeps both', false, { asked: 1, unloads: 0, windowCloses: 0 }],
  ] as const)('a window close during Close Project: %s', async (_name, agreed, expected) => {
    const { handle, question } = askingEditor();
    let unloads = 0;
    let windowCloses = 0;
    const closing = frameClosing(() => [handle], async () => { unloads += 1; }, async () => { windowCloses += 1; });
    const project = closing.closeProject();
    await closing.closeWindow();
    question.answer(agreed);
    await project;
    expect({ asked: question.asked, unloads, windowCloses }).toEqual(expected);
    // Nothing of the answered request is left over for the next one.
    if (!agreed) {
      const next = closing.closeProject();
      question.answer(true);
      await next;
      expect({ asked: question.asked, unloads, windowCloses }).toEqual({ asked: 2, unloads: 1, windowCloses: 0 });
    }
  });

  it('holds the unload again when the host refused to close the window', async () => {
    const { handle } = editor(true);
    const closing = frameClosing(() => [handle], async () => undefined, async () => { throw new Error('no window'); });
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await closing.closeWindow();
    expect(closing.holdsUnload()).toBe(true);
    expect(errors).toHaveBeenCalledOnce();
    errors.mockRestore();
  });

  it('Close Project unloads and never closes the window', async () => {
    const { handle } = editor(true);
    let unloads = 0;
    let windowCloses = 0;
    const closing = frameClosing(() => [handle], async () => { unloads += 1; }, async () => { windowCloses += 1; });
    await closing.closeProject();
    expect({ unloads, windowCloses }).toEqual({ unloads: 1, windowCloses: 0 });
  });
});
