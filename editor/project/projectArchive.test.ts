import JSZip from 'jszip';
import { describe, expect, it } from 'vitest';
import { buildArchive, InvalidArchiveError, isProjectArchive, openArchive, restampedSettings } from './projectArchive';
import { UnsafePathError } from './projectPath';

async function zipOf(entries: Record<string, string>): Promise<Uint8Array> {
  const zip = new JSZip();
  for (const [name, text] of Object.entries(entries)) zip.file(name, text);
  return zip.generateAsync({ type: 'uint8array' });
}

describe('project archives', () => {
  it.each([
    [{ 'project.json': '{}', 'assets/a.png': 'x' }, true],
    [{ 'project.json': '{}' }, false],
    [{ 'assets/a.png': 'x' }, false],
    [{ 'Game/project.json': '{}', 'Game/assets/a.png': 'x' }, false],
  ])('tells a project archive from %j: %s', async (entries, expected) => {
    expect(isProjectArchive(await openArchive(await zipOf(entries)))).toBe(expected);
  });

  it('refuses the whole archive when any entry would leave the folder', async () => {
    await expect(openArchive(await zipOf({ 'project.json': '{}', 'assets/../../x': 'x' }))).rejects.toThrow(UnsafePathError);
    await expect(openArchive(new Uint8Array([1, 2, 3]))).rejects.toThrow(InvalidArchiveError);
  });

  it('round-trips files through a stored archive', async () => {
    const blob = await buildArchive([{ name: 'project.json', bytes: new TextEncoder().encode('{"name":"A"}') }, { name: 'assets/b.bin', bytes: new Uint8Array([0, 255]) }]);
    const archive = await openArchive(blob);
    expect(await Promise.all(archive.entries.map(async (entry) => [entry.path.join('/'), Array.from(await entry.read())]))).toEqual([
      ['project.json', Array.from(new TextEncoder().encode('{"name":"A"}'))],
      ['assets/b.bin', [0, 255]],
    ]);
  });

  it.each([
    ['a record with a creation time', '{"name":"Old","id":"aaaaaaaa","created":5,"x":1}', { name: 'New', created: 5, x: 1 }],
    ['a record without one', '{"name":"Old"}', { name: 'New', created: 1000 }],
    ['no project.json', null, { name: 'New', created: 1000 }],
    ['text that is not JSON', 'not json', { name: 'New', created: 1000 }],
  ])('re-stamps %s with the new name and a new id', (_what, text, expected) => {
    const settings = restampedSettings(text, 'New', 1000);
    expect(settings).toMatchObject(expected);
    expect(settings.id).toMatch(/^[0-9a-f]{8}$/);
    expect(settings.id).not.toBe('aaaaaaaa');
  });
});
