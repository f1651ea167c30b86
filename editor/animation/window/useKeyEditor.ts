// Keyframe selection and the pointer and menu edits the dope sheet and the graph editor share.

import { computed, ref, type Ref } from 'vue';
import { useI18n } from 'vue-i18n';
import { commandMenu } from '../../shell/commandTable';
import { useContextMenu } from '../../shell/useContextMenu';
import type { AnimationClip, AnimationKeyframe, AnimationTrack } from '../clipTypes';
import {
  addSampledKey, copyKeys, deleteKeys, dragStarts, duplicateKey, finishKeyDrag, keyRef, moveKeys, pasteKeys,
  scaleRange, selectedKeys, selectionRange, sortKeys, type CopiedKey, type KeyRef,
} from './keyframeEditing';
import { KEYFRAME_MENU, SPACE_MENU } from './animationCommands';
import type { AnimationTimeline } from './useAnimationTimeline';
import { useWindowDrag } from './windowDrag';

export interface KeyEditorHost {
  clip: () => AnimationClip | null;
  timeline: AnimationTimeline;
  change: () => void;
  selectTrack: (trackId: string, additive: boolean) => void;
  /** Selecting keys drops the marker selection. */
  keysSelected: () => void;
}

export interface MarqueeBox { left: number; top: number; width: number; height: number }

export function useKeyEditor(host: KeyEditorHost) {
  const { t } = useI18n();
  const { openContextMenu } = useContextMenu();
  const drag = useWindowDrag();
  const selection: Ref<Set<KeyRef>> = ref(new Set());
  const copied: Ref<CopiedKey[]> = ref([]);
  const marquee = ref<MarqueeBox | null>(null);

  const duration = (): number => host.clip()?.durationMs ?? 0;
  const offsetOf = (dx: number): number => (duration() > 0 ? dx / host.timeline.pxPerMs.value / duration() : 0);
  const selected = computed(() => { const clip = host.clip(); return clip ? selectedKeys(clip, selection.value) : []; });
  const range = computed(() => selectionRange(selected.value));
  const single = computed(() => (selected.value.length === 1 ? selected.value[0] : null));

  const isSelected = (track: AnimationTrack, key: AnimationKeyframe): boolean => selection.value.has(keyRef(track.id, key.id));
  function select(refs: Iterable<KeyRef>): void {
    selection.value = new Set(refs);
    if (selection.value.size) host.keysSelected();
  }
  const clear = (): void => { selection.value = new Set(); };

  /**
   * Presses a key: Shift toggles it, else it becomes the selection unless already in it; then
   * the selected keys follow the pointer. `valueDrag` lets the graph move values as well.
   */
  function pressKey(
    track: AnimationTrack, key: AnimationKeyframe, event: MouseEvent,
    options: { selectTrack: boolean; valueDrag?: (key: AnimationKeyframe, start: number | string, dy: number) => void },
  ): void {
    if (event.button !== 0) return;
    event.stopPropagation();
    const ref0 = keyRef(track.id, key.id);
    const next = new Set(selection.value);
    if (event.shiftKey) {
      if (next.has(ref0)) next.delete(ref0); else next.add(ref0);
    } else if (!next.has(ref0)) {
      next.clear();
      next.add(ref0);
    }
    select(next);
    if (options.selectTrack) host.selectTrack(track.id, true);
    const moving = selected.value;
    const starts = dragStarts(moving);
    const values = new Map(moving.map((k) => [k.key, k.key.value]));
    drag.start(event, (dx, dy) => {
      moveKeys(starts, offsetOf(dx));
      if (options.valueDrag) for (const k of moving) options.valueDrag(k.key, values.get(k.key)!, dy);
    }, (moved) => {
      if (!moved) return;
      finishKeyDrag(moving, host.timeline.pxPerMs.value, duration());
      host.change();
    });
  }

  function pressRangeHandle(side: 'start' | 'end', event: MouseEvent): void {
    const span = range.value;
    if (!span || event.button !== 0) return;
    event.stopPropagation();
    const moving = selected.value;
    const starts = dragStarts(moving);
    drag.start(event, (dx) => scaleRange(starts, span, side, offsetOf(dx)), () => {
      for (const track of new Set(moving.map((k) => k.track))) sortKeys(track);
      host.change();
    });
  }

  /** A rectangle from the press point in the area's own pixels; `hits` names the keys inside it. */
  function pressMarquee(event: MouseEvent, area: HTMLElement, hits: (box: MarqueeBox) => KeyRef[]): void {
    if (event.button !== 0) return;
    const base = event.shiftKey ? new Set(selection.value) : new Set<KeyRef>();
    const rect = area.getBoundingClientRect();
    const x0 = event.clientX - rect.left;
    const y0 = event.clientY - rect.top;
    const shift = event.shiftKey;
    drag.start(event, (dx, dy) => {
      const box = { left: Math.min(x0, x0 + dx), top: Math.min(y0, y0 + dy), width: Math.abs(dx), height: Math.abs(dy) };
      marquee.value = box;
      select([...base, ...hits(box)]);
    }, () => {
      const box = marquee.value;
      marquee.value = null;
      if (!shift && (!box || (box.width < 2 && box.height < 2))) clear();
    });
  }

  function paste(time: number): void {
    const clip = host.clip();
    if (!clip || !copied.value.length) return;
    select(pasteKeys(clip, copied.value, time));
    host.change();
  }

  function deleteSelected(): void {
    const clip = host.clip();
    if (!clip || !selection.value.size) return;
    deleteKeys(clip, selection.value);
    clear();
    host.change();
  }

  function keyMenu(track: AnimationTrack, key: AnimationKeyframe, event: MouseEvent): void {
    event.stopPropagation();
    if (!isSelected(track, key)) select([keyRef(track.id, key.id)]);
    openContextMenu(event.clientX, event.clientY, commandMenu(KEYFRAME_MENU, {
      t: (text) => t(text),
      copy: () => { copied.value = copyKeys(selected.value); },
      duplicate: () => {
        const copy = duplicateKey(track, key, host.timeline.pxPerMs.value, duration());
        select([keyRef(track.id, copy.id)]);
        host.change();
      },
      remove: deleteSelected,
    }));
  }

  /** The menu of empty space: add a key (when the view can) and paste. */
  function spaceMenu(event: MouseEvent, time: number, add: (() => void) | null): void {
    openContextMenu(event.clientX, event.clientY, commandMenu(SPACE_MENU, {
      t: (text) => t(text),
      add,
      canPaste: copied.value.length > 0,
      paste: () => paste(time),
    }));
  }

  /** A key holding the track's value at the time; it becomes the only selected key. */
  function addKey(track: AnimationTrack, time: number): void {
    const key = addSampledKey(track, time);
    select([keyRef(track.id, key.id)]);
    host.selectTrack(track.id, true);
    host.change();
  }

  return {
    selection, selected, single, range, marquee, copied,
    isSelected, select, clear, pressKey, pressRangeHandle, pressMarquee, keyMenu, spaceMenu, addKey, paste, deleteSelected,
  };
}

export type KeyEditor = ReturnType<typeof useKeyEditor>;
