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
  it('passes on nothing but a scroll or a focus ring for the element that already has the focus', () => {
    const calls: unknown[] = [];
    const prototype = { focus(this: unknown, given?: FocusOptions) { calls.push(given); } } as unknown as HTMLElement;
    installFocusWithoutScroll(prototype);
    const page = { activeElement: null as unknown };
    const element = Object.assign(Object.create(prototype) as HTMLElement, { isConnected: true, ownerDocument: page });
    element.focus();
    page.activeElement = element;
    element.focus();
    element.focus({ preventScroll: false });
    element.focus({ focusVisible: true } as FocusOptions);
    expect(calls).toEqual([{ preventScroll: true }, { preventScroll: false }, { preventScroll: true, focusVisible: true }]);
  });
});
