// The clip's playhead and zoom; playing advances the playhead on animation frames.

import { onBeforeUnmount, ref } from 'vue';
import { clampZoom, msToPx, pxToMs, pxToTime, timeToPx, ZOOM_INITIAL } from './timelineMath';

export function useAnimationTimeline(getDurationMs: () => number, onSeek: (ms: number) => void, onEnd: () => void) {
  const pxPerMs = ref(ZOOM_INITIAL);
  const playheadMs = ref(0);
  const isPlaying = ref(false);
  let frame = 0;
  let last = 0;

  const duration = (): number => getDurationMs();

  function tick(now: number): void {
    if (!isPlaying.value) return;
    playheadMs.value += now - last;
    last = now;
    const end = duration();
    if (end > 0 && playheadMs.value >= end) {
      playheadMs.value = end;
      pause();
      onEnd();
      return;
    }
    frame = requestAnimationFrame(tick);
  }

  function play(): void {
    if (isPlaying.value) return;
    isPlaying.value = true;
    last = performance.now();
    frame = requestAnimationFrame(tick);
  }

  function pause(): void {
    isPlaying.value = false;
    cancelAnimationFrame(frame);
  }

  function stop(): void {
    pause();
    playheadMs.value = 0;
  }

  function seekMs(ms: number): void {
    playheadMs.value = Math.min(duration(), Math.max(0, ms));
    onSeek(playheadMs.value);
  }

  onBeforeUnmount(pause);

  return {
    pxPerMs,
    playheadMs,
    isPlaying,
    msToPx: (ms: number) => msToPx(ms, pxPerMs.value),
    pxToMs: (px: number) => pxToMs(px, pxPerMs.value, duration()),
    timeToPx: (t: number) => timeToPx(t, pxPerMs.value, duration()),
    pxToTime: (px: number) => pxToTime(px, pxPerMs.value, duration()),
    setZoom: (z: number) => { pxPerMs.value = clampZoom(z); },
    zoomBy: (f: number) => { pxPerMs.value = clampZoom(pxPerMs.value * f); },
    play,
    pause,
    stop,
    seekMs,
    seekTime: (t: number) => seekMs(t * duration()),
  };
}

export type AnimationTimeline = ReturnType<typeof useAnimationTimeline>;
