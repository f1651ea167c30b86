import { describe, expect, it } from 'vitest';
import type { AnimatorClipSet } from './clipTypes';
import { type ParsedHandlerCall, triggerTableStatements } from './triggerTable';
import { expectGolden, readFixture } from './testing/goldenFile';

// The compiler's own HandlerCall grammar, in its smallest form, for these tests.
function parseHandler(text: string): ParsedHandlerCall {
  const m = /^([A-Za-z_$][\w$]*)\s*(?:\((.*)\))?$/s.exec(text.trim());
  return m ? { name: m[1], args: (m[2] ?? '').trim() } : { name: '', args: '' };
}

describe('triggerTableStatements', () => {
  it('writes one entry per clip whose events name a method, markers in stored order', () => {
    const set = readFixture<AnimatorClipSet>('markerClips.json');
    const lines = triggerTableStatements('ani_1', set, parseHandler);
    expectGolden('markerClips.triggers.js', lines.map((l) => `\t\t${l}\n`).join(''));
  });

  it('writes nothing when no clip has events, and an empty table when none of them parses', () => {
    const clip = { id: 'ancl-a', name: 'A', properties: [], durationMs: 1000, iterationCount: 1, fillMode: 'forwards' };
    expect(triggerTableStatements('a', { clips: [{ ...clip, events: [] }], defaultClipId: null }, parseHandler)).toEqual([]);
    const broken: AnimatorClipSet = {
      clips: [{ ...clip, events: [{ id: 'ane-1', time: 0.5, handler: '' }, { id: 'ane-2', time: 0.6, handler: '1bad(' }] }],
      defaultClipId: null,
    };
    expect(triggerTableStatements('a', broken, parseHandler)).toEqual(['a.__kvanimEvents = {};']);
  });

  it('writes the numbers of a damaged file as numbers, so no text of it becomes code', () => {
    const hostile = '1, hacked: globalThis.hacked = true, x: 1';
    const set = {
      clips: [{ id: 'c', name: 'C', properties: [], durationMs: hostile, iterationCount: hostile, fillMode: 'none', events: [{ id: 'e', time: hostile, handler: 'go' }] }],
      defaultClipId: null,
    } as unknown as AnimatorClipSet;
    const el: { __kvanimEvents?: Record<string, { durationMs: unknown; iterationCount: unknown; markers: { time: unknown }[] }> } = {};
    new Function('el', triggerTableStatements('el', set, parseHandler).join('\n')).call({}, el);
    expect((globalThis as { hacked?: boolean }).hacked).toBeUndefined();
    expect(el.__kvanimEvents?.c).toMatchObject({ durationMs: NaN, iterationCount: NaN, markers: [{ time: NaN }] });
  });

  it('produces a table whose markers call the scene method with their arguments', () => {
    const set = readFixture<AnimatorClipSet>('markerClips.json');
    const el: { __kvanimEvents?: Record<string, { markers: { time: number; fire: () => void }[] }> } = {};
    const calls: unknown[][] = [];
    const scene = {
      footstep: (...args: unknown[]) => calls.push(['footstep', ...args]),
      shout: (...args: unknown[]) => calls.push(['shout', ...args]),
    };
    const code = triggerTableStatements('el', set, parseHandler).join('\n');
    new Function('el', code).call(scene, el);
    for (const entry of Object.values(el.__kvanimEvents ?? {})) for (const m of entry.markers) m.fire();
    expect(calls).toEqual([['footstep', 'right'], ['footstep', 'left'], ['shout', 'He said "hi" \\ ok', 2]]);
  });
});
