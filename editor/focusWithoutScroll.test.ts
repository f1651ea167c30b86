import { describe, expect, it } from 'vitest';
import { installFocusWithoutScroll } from './focusWithoutScroll';

describe('focus without scrolling', () => {
  it.each([
    [undefined, { preventScroll: true }],
    [{}, { preventScroll: true }],
    [{ preventScroll: false }, { preventScroll: false }],
    [{ focusVisible: true }, { preventScroll: true, focusVisible: true }],
  ] as const)('focus(%o) focuses with %o', (options, expected) => {
    const calls: unknown[] = [];
    const prototype = { focus(this: unknown, given?: FocusOptions) { calls.push([this, given]); } } as unknown as HTMLElement;
    installFocusWithoutScroll(prototype);
    const element = Object.create(prototype) as HTMLElement;
    element.focus(options as FocusOptions | undefined);
    expect(calls).toEqual([[element, expected]]);
  });
});
