import { describe, expect, it } from 'vitest';
import { createUndoStack } from './undoStack';

/** A stack over a counter: each change sets the value, undo puts the old one back. */
function counterStack(limit?: number) {
  const stack = createUndoStack(limit);
  const state = { value: 0 };
  const set = (next: number) => {
    const old = state.value;
    state.value = next;
    stack.push({ undo: () => { state.value = old; }, redo: () => { state.value = next; } });
  };
  return { stack, state, set };
}

describe('createUndoStack', () => {
  it('undoes and redoes in order and does nothing past either end', () => {
    const { stack, state, set } = counterStack();
    set(1);
    set(2);
    stack.undo();
    expect(state.value).toBe(1);
    stack.undo();
    stack.undo();
    expect(state.value).toBe(0);
    stack.redo();
    stack.redo();
    stack.redo();
    expect(state.value).toBe(2);
  });

  it('drops the undone entries when a new change is pushed', () => {
    const { stack, state, set } = counterStack();
    set(1);
    set(2);
    stack.undo();
    set(3);
    stack.redo();
    expect(state.value).toBe(3);
    stack.undo();
    expect(state.value).toBe(1);
  });

  it('keeps the newest 100 entries: after 101 changes, 100 undos reach the state after the first', () => {
    const { stack, state, set } = counterStack(100);
    for (let n = 1; n <= 101; n += 1) set(n);
    for (let n = 0; n < 105; n += 1) stack.undo();
    expect(state.value).toBe(1);
    for (let n = 0; n < 100; n += 1) stack.redo();
    expect(state.value).toBe(101);
  });

  it('forgets everything on clear', () => {
    const { stack, state, set } = counterStack();
    set(1);
    stack.clear();
    stack.undo();
    stack.redo();
    expect(state.value).toBe(1);
  });
});
