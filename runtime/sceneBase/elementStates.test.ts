import { describe, expect, it } from 'vitest';
import { isSettled, ScenePage } from './scenePage';

function doorPage() {
  const page = new ScenePage();
  const door = page.element('scene-door');
  page.mount({ door });
  page.classAnimations.set('scene-door--open', { name: 'swing', duration: '0.5s' });
  page.classAnimations.set('scene-door--spin', { name: 'spin', duration: '1s', iterationCount: 'infinite' });
  return { page, door };
}

describe('named states', () => {
  it('puts the state class on and settles at the animationend of the state animation', async () => {
    const { page, door } = doorPage();
    const done = door.setState('open');
    expect(door.className).toBe('scene-door scene-door--open');
    expect(door.getState()).toBe('open');
    expect(await isSettled(done)).toBe(false);
    page.animationEnd(door, 'swing');
    expect(await isSettled(done)).toBe(true);
  });

  it('ignores animationend events of children and of other animations', async () => {
    const { page, door } = doorPage();
    const knob = page.document.createElement('span');
    door.appendChild(knob);
    const done = door.setState('open');
    page.animationEnd(door, 'swing', knob);
    page.animationEnd(door, 'glow');
    expect(await isSettled(done)).toBe(false);
    page.animationEnd(door, 'swing');
    expect(await isSettled(done)).toBe(true);
  });

  it.each([
    ['a state without animation', 'closed', false],
    ['an infinite animation', 'spin', false],
    ['a hidden element', 'open', true],
  ])('settles at once for %s', async (_, state, hidden) => {
    const { door } = doorPage();
    if (hidden) door.hide();
    const done = door.setState(state);
    expect(await isSettled(done)).toBe(true);
    expect(door.getState()).toBe(state);
  });

  it('settles at once when the element is inside a hidden parent', async () => {
    const { page, door } = doorPage();
    const box = page.element('scene-box kv-hidden');
    box.appendChild(door);
    expect(await isSettled(door.setState('open'))).toBe(true);
  });

  it('settles when no end event comes once the animation must be over', async () => {
    const { page, door } = doorPage();
    page.classAnimations.set('scene-door--slow', { name: 'slow', duration: '200ms', delay: '0.1s', iterationCount: '2' });
    const done = door.setState('slow');
    page.runTimersUntil(499);
    expect(await isSettled(done)).toBe(false);
    page.runTimersUntil(600);
    expect(await isSettled(done)).toBe(true);
  });

  it('waits only for animations that the state itself brings', async () => {
    const { page, door } = doorPage();
    // the node's own finite animation stays in the list and is not restarted by the state
    page.classAnimations.set('scene-door', { name: 'appear', duration: '1s' });
    expect(await isSettled(door.setState('closed'))).toBe(true);
  });

  it('a new state settles the earlier promise, and a stale end event cannot settle the new one', async () => {
    const { page, door } = doorPage();
    page.classAnimations.set('scene-door--shut', { name: 'shut', duration: '0.5s' });
    const first = door.setState('open');
    const second = door.setState('shut');
    expect(await isSettled(first)).toBe(true);
    expect(door.className).toBe('scene-door scene-door--shut');
    page.animationEnd(door, 'swing');
    expect(await isSettled(second)).toBe(false);
    page.animationEnd(door, 'shut');
    expect(await isSettled(second)).toBe(true);
  });

  it('with repeat false keeps a state that is already on; by default restarts it', async () => {
    const { page, door } = doorPage();
    void door.setState('open');
    page.animationEnd(door, 'swing');
    let reads = 0;
    Object.defineProperty(door, 'offsetWidth', { get: () => ++reads });
    expect(await isSettled(door.setState('open', false))).toBe(true);
    expect(reads).toBe(0);
    const again = door.setState('open');
    expect(reads).toBe(1);
    expect(await isSettled(again)).toBe(false);
  });

  it.each([null, undefined, ''])('an empty state %j clears the state and logs an error', async (state) => {
    const { page, door } = doorPage();
    void door.setState('open');
    expect(await isSettled(door.setState(state))).toBe(true);
    expect(door.getState()).toBeNull();
    expect(page.errors).toEqual([[`Invalid state: ${state} on scene-door`]]);
  });
});
