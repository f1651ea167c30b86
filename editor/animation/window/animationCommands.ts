// The animation window's command table: the clip and track action menus, the context
// menus of keyframes, of empty sheet or graph space, of the event lane and its markers,
// and the keys of the focused sheet read it. Each menu's rows act on what the menu was
// opened on, so each has its own context.
import type { Command, CommandContext } from '../../shell/commandTable';

export interface ClipMenuActions extends CommandContext {
  isDefault: boolean;
  toggleDefault(): void;
  rename(): void;
  duplicate(): void;
  remove(): void;
}

export const CLIP_MENU: readonly Command<ClipMenuActions>[] = [
  {
    id: 'toggleDefaultClip',
    labelKey: (a) => (a.isDefault ? 'animationWindow.unsetDefault' : 'animationWindow.setDefault'),
    run: (a) => a.toggleDefault(),
  },
  { id: 'renameClip', labelKey: 'animationWindow.rename', run: (a) => a.rename() },
  { id: 'duplicateClip', labelKey: 'animationWindow.duplicate', run: (a) => a.duplicate() },
  { id: 'deleteClip', labelKey: 'animationWindow.delete', danger: true, dividerBefore: true, run: (a) => a.remove() },
];

export interface TrackMenuActions extends CommandContext {
  muted: boolean;
  /** The track's row: the first cannot move up, the last cannot move down. */
  first: boolean;
  last: boolean;
  toggleMute(): void;
  move(by: -1 | 1): void;
  remove(): void;
}

export const TRACK_MENU: readonly Command<TrackMenuActions>[] = [
  { id: 'toggleMute', labelKey: (a) => (a.muted ? 'animationWindow.unmute' : 'animationWindow.mute'), run: (a) => a.toggleMute() },
  { id: 'moveTrackUp', labelKey: 'animationWindow.moveUp', enabled: (a) => !a.first, run: (a) => a.move(-1) },
  { id: 'moveTrackDown', labelKey: 'animationWindow.moveDown', enabled: (a) => !a.last, run: (a) => a.move(1) },
  { id: 'removeTrack', labelKey: 'animationWindow.removeTrack', danger: true, dividerBefore: true, run: (a) => a.remove() },
];

export interface KeyframeMenuActions extends CommandContext {
  copy(): void;
  duplicate(): void;
  remove(): void;
}

export const KEYFRAME_MENU: readonly Command<KeyframeMenuActions>[] = [
  { id: 'copyKeyframe', labelKey: 'animationWindow.copyKeyframe', run: (a) => a.copy() },
  { id: 'duplicateKeyframe', labelKey: 'animationWindow.duplicateKeyframe', run: (a) => a.duplicate() },
  { id: 'deleteKeyframe', labelKey: 'animationWindow.deleteKeyframe', danger: true, run: (a) => a.remove() },
];

/** Empty space of the dope sheet or the graph, at the time under the pointer. */
export interface SpaceMenuActions extends CommandContext {
  /** Adds a key there; null where the view cannot (the graph with other than one track). */
  add: (() => void) | null;
  canPaste: boolean;
  paste(): void;
}

export const SPACE_MENU: readonly Command<SpaceMenuActions>[] = [
  { id: 'addKeyframe', labelKey: 'animationWindow.addKeyframe', enabled: (a) => a.add !== null, run: (a) => a.add?.() },
  { id: 'pasteKeyframe', labelKey: 'animationWindow.pasteKeyframe', dividerBefore: true, enabled: (a) => a.canPaste, run: (a) => a.paste() },
];

export interface EventLaneMenuActions extends CommandContext {
  addMarker(): void;
}

export const EVENT_LANE_MENU: readonly Command<EventLaneMenuActions>[] = [
  { id: 'addEventMarker', labelKey: 'animationWindow.addEventMarker', run: (a) => a.addMarker() },
];

export interface MarkerMenuActions extends CommandContext {
  remove(): void;
}

export const MARKER_MENU: readonly Command<MarkerMenuActions>[] = [
  { id: 'deleteEventMarker', labelKey: 'animationWindow.deleteEventMarker', danger: true, run: (a) => a.remove() },
];

export interface SheetKeyActions extends CommandContext {
  /** Deletes the selected marker, or else the selected keyframes. */
  deleteSelection(): void;
}

export const SHEET_KEYS: readonly Command<SheetKeyActions>[] = [
  { id: 'deleteSelection', keys: [{ key: 'Delete', mod: 'either' }, { key: 'Backspace', mod: 'either' }], run: (a) => a.deleteSelection() },
];

/** The sheet's keys belong to a field of the window while one has the focus. */
export function isFieldTarget(target: EventTarget | null): boolean {
  return target instanceof Element && target.closest('input, select, textarea') !== null;
}
