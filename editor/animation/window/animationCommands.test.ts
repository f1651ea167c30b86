// @vitest-environment happy-dom
import { describe, expect, it, vi } from 'vitest';
import { commandMenu, runKey } from '../../shell/commandTable';
import type { ContextMenuItem } from '../../shell/contextMenuItems';
import {
  CLIP_MENU, EVENT_LANE_MENU, isFieldTarget, KEYFRAME_MENU, MARKER_MENU, SHEET_KEYS, SPACE_MENU, TRACK_MENU,
} from './animationCommands';

const t = (key: string) => key.replace('animationWindow.', '');
/** Each entry as label, then "-" before a divider, "!" dangerous, "x" disabled. */
const drawn = (items: ContextMenuItem[]) => items.map((item) =>
  `${item.dividerBefore ? '-' : ''}${item.label}${item.danger ? '!' : ''}${item.disabled ? 'x' : ''}`);

describe('the animation window\'s menus', () => {
  const clip = (isDefault: boolean) => ({ t, isDefault, toggleDefault: vi.fn(), rename: vi.fn(), duplicate: vi.fn(), remove: vi.fn() });
  const track = (muted: boolean, first: boolean, last: boolean) => ({ t, muted, first, last, toggleMute: vi.fn(), move: vi.fn(), remove: vi.fn() });
  const space = (add: (() => void) | null, canPaste: boolean) => ({ t, add, canPaste, paste: vi.fn() });

  it.each([
    ['a clip', commandMenu(CLIP_MENU, clip(false)), ['setDefault', 'rename', 'duplicate', '-delete!']],
    ['the default clip', commandMenu(CLIP_MENU, clip(true)), ['unsetDefault', 'rename', 'duplicate', '-delete!']],
    ['the only track', commandMenu(TRACK_MENU, track(false, true, true)), ['mute', 'moveUpx', 'moveDownx', '-removeTrack!']],
    ['a muted middle track', commandMenu(TRACK_MENU, track(true, false, false)), ['unmute', 'moveUp', 'moveDown', '-removeTrack!']],
    ['a keyframe', commandMenu(KEYFRAME_MENU, { t, copy: vi.fn(), duplicate: vi.fn(), remove: vi.fn() }), ['copyKeyframe', 'duplicateKeyframe', 'deleteKeyframe!']],
    ['a lane with a copy held', commandMenu(SPACE_MENU, space(() => {}, true)), ['addKeyframe', '-pasteKeyframe']],
    ['the graph of two tracks, nothing copied', commandMenu(SPACE_MENU, space(null, false)), ['addKeyframex', '-pasteKeyframex']],
    ['the event lane', commandMenu(EVENT_LANE_MENU, { t, addMarker: vi.fn() }), ['addEventMarker']],
    ['a marker', commandMenu(MARKER_MENU, { t, remove: vi.fn() }), ['deleteEventMarker!']],
  ])('on %s offers %j', (_name, items, expected) => {
    expect(drawn(items)).toEqual(expected);
  });

  it('runs each entry\'s own action, and nothing from a disabled one', () => {
    const a = track(false, true, false);
    const items = commandMenu(TRACK_MENU, a);
    expect(items[1].action).toBeUndefined();
    items[2].action!();
    expect(a.move).toHaveBeenCalledWith(1);
    items[0].action!();
    items[3].action!();
    expect([a.toggleMute, a.remove].map((fn) => fn.mock.calls.length)).toEqual([1, 1]);
    const add = vi.fn();
    const s = space(add, true);
    commandMenu(SPACE_MENU, s).forEach((item) => item.action!());
    expect([add, s.paste].map((fn) => fn.mock.calls.length)).toEqual([1, 1]);
  });
});

describe('the sheet\'s keys', () => {
  it.each([
    ['Delete', false, 'div', true],
    ['Backspace', true, 'div', true],
    ['Delete', false, 'input', false],
    ['Backspace', false, 'select', false],
    ['x', false, 'div', false],
  ])('%s (Ctrl: %s) from a %s deletes the selection: %s', (key, ctrlKey, tag, deletes) => {
    const deleteSelection = vi.fn();
    const target = document.createElement(tag);
    document.body.append(target);
    const event = { key, ctrlKey, metaKey: false, shiftKey: false, preventDefault: vi.fn() };
    runKey(SHEET_KEYS, event, () => ({ t, deleteSelection }), isFieldTarget(target));
    expect(deleteSelection).toHaveBeenCalledTimes(deletes ? 1 : 0);
    expect(event.preventDefault).toHaveBeenCalledTimes(deletes ? 1 : 0);
    target.remove();
  });
});
