import { describe, expect, it } from 'vitest';
import { type HelperElement, ScenePage } from './scenePage';

interface Marker { time: number; label: string }

/** An animator "ani" whose clip "walk" (1000 ms) carries the given markers; fired labels go to `fired`. */
function animatorPage(markers: Marker[], iterationCount: number | 'infinite' = 3, extra: Record<string, string> = {}) {
  const page = new ScenePage();
  const fired: string[] = [];
  const el = page.element('scene-ani', {
    animator: 'true',
    animatorClips: JSON.stringify({ Walk: 'walk', Jump: 'jump' }),
    ...extra,
  });
  el.__kvanimEvents = {
    walk: {
      durationMs: 1000, iterationCount,
      markers: markers.map((m) => ({ time: m.time, fire: () => fired.push(`${m.label}@${page.now}`) })),
    },
  };
  page.mount({ ani: el });
  return { page, el, fired };
}

const playing = (el: HelperElement) => [...el.classList].filter((c) => c.includes('--playing-'));

describe('animator clip control', () => {
  it.each([
    ['Walk', 'walk'],
    ['jump', 'jump'],
    ['clip-123', 'clip-123'],
    [undefined, 'idle'],
  ])('play(%j) plays clip %s', (key, id) => {
    const { el } = animatorPage([], 1, { animatorDefaultClip: 'idle' });
    el.play(key);
    expect(playing(el)).toEqual([`scene-ani--playing-${id}`]);
  });

  it('does nothing for play() without a default clip, and plays by id with an unreadable clip map', () => {
    const { page, el } = animatorPage([]);
    el.play();
    expect(playing(el)).toEqual([]);
    el.dataset.animatorClips = '{not json';
    el.play('Walk');
    expect(playing(el)).toEqual(['scene-ani--playing-Walk']);
    expect(page.warnings).toHaveLength(1);
  });

  it('plays one clip at a time; stop removes it and the play state', () => {
    const { el } = animatorPage([]);
    el.play('Walk');
    el.play('Jump');
    expect(playing(el)).toEqual(['scene-ani--playing-jump']);
    expect(el.getState()).toBe('playing-jump');
    el.pause();
    expect(el.style.getPropertyValue('--kvanim-play-state')).toBe('paused');
    el.resume();
    expect(el.style.getPropertyValue('--kvanim-play-state')).toBe('');
    el.pause();
    el.stop();
    expect(playing(el)).toEqual([]);
    expect(el.style.getPropertyValue('--kvanim-play-state')).toBe('');
  });

  it('restart replays the given clip or the one playing, from its beginning', () => {
    const { el } = animatorPage([]);
    let reads = 0;
    Object.defineProperty(el, 'offsetWidth', { get: () => ++reads });
    el.restart();
    expect(playing(el)).toEqual([]);
    el.play('Walk');
    expect(reads).toBe(0);
    el.pause();
    el.restart();
    expect(reads).toBe(1);
    expect(playing(el)).toEqual(['scene-ani--playing-walk']);
    expect(el.style.getPropertyValue('--kvanim-play-state')).toBe('');
    el.restart('Jump');
    expect(playing(el)).toEqual(['scene-ani--playing-jump']);
  });

  it('setState removes the playing class', () => {
    const { el } = animatorPage([]);
    el.play('Walk');
    void el.setState('open');
    expect(playing(el)).toEqual([]);
    expect(el.getState()).toBe('open');
  });
});

describe('animator marker loop', () => {
  it('fires a marker once per cycle and stops after the last cycle', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }, { time: 1, label: 'end' }], 3);
    el.play('Walk');
    page.framesUntil(3100, 100);
    expect(fired).toEqual(['mid@500', 'end@1000', 'mid@1500', 'end@2000', 'mid@2500', 'end@3000']);
    expect(page.pendingFrames).toBe(0);
  });

  it('fires once with a single iteration', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 1);
    el.play('Walk');
    page.framesUntil(2000, 50);
    expect(fired).toEqual(['mid@500']);
  });

  it('fires a marker at 0 at the start of each cycle', () => {
    const { page, el, fired } = animatorPage([{ time: 0, label: 'start' }], 2);
    el.play('Walk');
    page.framesUntil(2500, 250);
    expect(fired).toEqual(['start@250', 'start@1250']);
  });

  it('catches up after a long frame, in order, through every skipped cycle', () => {
    const { page, el, fired } = animatorPage(
      [{ time: 0.2, label: 'a' }, { time: 0.5, label: 'b' }, { time: 0.7, label: 'c' }], 'infinite');
    el.play('Walk');
    page.frame(600);
    expect(fired).toEqual(['a@600', 'b@600']);
    fired.length = 0;
    page.frame(2300);
    expect(fired).toEqual(['c@2300', 'a@2300', 'b@2300', 'c@2300', 'a@2300']);
  });

  it('after more than 1000 skipped cycles fires only the markers of the current cycle', () => {
    const { page, el, fired } = animatorPage([{ time: 0.2, label: 'a' }, { time: 0.5, label: 'b' }], 'infinite');
    el.play('Walk');
    page.frame(100);
    page.frame(1_002_300);
    expect(fired).toEqual(['a@1002300']);
  });

  it('does not fire beyond the last cycle after a long frame', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 2);
    el.play('Walk');
    page.frame(10);
    page.frame(9000);
    expect(fired).toEqual(['mid@9000', 'mid@9000']);
    expect(page.pendingFrames).toBe(0);
  });

  it('pause and resume hold the marker clock', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 1);
    el.play('Walk');
    page.frame(300);
    el.pause();
    expect(page.pendingFrames).toBe(0);
    page.runTimersUntil(5300);
    el.resume();
    page.framesUntil(5450, 50);
    expect(fired).toEqual([]);
    page.frame(5500);
    expect(fired).toEqual(['mid@5500']);
  });

  it('runs no loop for clips without markers', () => {
    const { page, el } = animatorPage([{ time: 0.5, label: 'mid' }]);
    el.play('Jump');
    expect(page.pendingFrames).toBe(0);
    el.play('Walk');
    expect(page.pendingFrames).toBe(1);
    el.stop();
    expect(page.pendingFrames).toBe(0);
  });

  it('ignores entries with no positive duration', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }]);
    (el.__kvanimEvents as Record<string, { durationMs: number }>).walk.durationMs = 0;
    el.play('Walk');
    page.framesUntil(1000, 100);
    expect(fired).toEqual([]);
    expect(page.pendingFrames).toBe(0);
  });

  it('stops when the playing class is taken away or the element leaves the page', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 'infinite');
    el.play('Walk');
    page.frame(100);
    el.classList.remove('scene-ani--playing-walk');
    page.framesUntil(2000, 100);
    expect(fired).toEqual([]);
    expect(page.pendingFrames).toBe(0);

    el.play('Walk');
    page.frame(2100);
    void el.setState('hit');
    page.framesUntil(4000, 100);
    expect(fired).toEqual([]);

    el.play('Walk');
    page.frame(4100);
    el.remove();
    page.framesUntil(6000, 100);
    expect(fired).toEqual([]);
    expect(page.pendingFrames).toBe(0);
  });

  it('keeps the loop going when a marker handler throws, and logs it', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 2);
    const entry = (el.__kvanimEvents as Record<string, { markers: { time: number; fire: () => void }[] }>).walk;
    entry.markers.unshift({ time: 0.25, fire: () => { throw new Error('boom'); } });
    el.play('Walk');
    page.framesUntil(2000, 100);
    expect(fired).toEqual(['mid@500', 'mid@1500']);
    expect(page.errors).toHaveLength(2);
  });

  it('replaying a clip starts its markers over', () => {
    const { page, el, fired } = animatorPage([{ time: 0.5, label: 'mid' }], 1);
    el.play('Walk');
    page.frame(400);
    el.restart();
    page.frame(800);
    expect(fired).toEqual([]);
    page.frame(900);
    expect(fired).toEqual(['mid@900']);
  });
});
