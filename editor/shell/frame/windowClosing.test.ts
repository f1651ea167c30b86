import { describe, expect, it } from 'vitest';
import type { EditorWindowHandle } from '../windows/editorWindowHandle';
import { closeAllWindows, hasUnsavedChanges } from './windowClosing';

function handle(name: string, dirty: boolean | undefined, answer: boolean, asked: string[]): EditorWindowHandle {
  return {
    save: async () => undefined,
    beforeClose: async () => { asked.push(name); return answer; },
    ...(dirty === undefined ? {} : { isDirty: () => dirty }),
  };
}

describe('closing every window before the project closes', () => {
  it.each([
    ['all agree', [['a', false, true], ['b', true, true], ['c', undefined, true]], true, ['b', 'c', 'a']],
    ['a dirty editor is kept: the clean ones are not closed', [['a', false, true], ['b', true, false]], false, ['b']],
    ['no windows', [], true, []],
  ] as const)('%s', async (_name, rows, closed, order) => {
    const asked: string[] = [];
    const handles = rows.map(([name, dirty, answer]) => handle(name, dirty, answer, asked));
    await expect(closeAllWindows(handles)).resolves.toBe(closed);
    expect(asked).toEqual(order);
  });

  it('warns on unload only for an editor that says it is dirty', () => {
    const asked: string[] = [];
    expect(hasUnsavedChanges([handle('a', false, true, asked), handle('b', undefined, true, asked)])).toBe(false);
    expect(hasUnsavedChanges([handle('a', false, true, asked), handle('b', true, true, asked)])).toBe(true);
  });
});
