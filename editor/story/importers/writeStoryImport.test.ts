import { describe, expect, it } from 'vitest';
import { characterFileNames } from './characterFileName';
import { importRenpyFile } from './importRenpy';
import { writeRenpyImport, type StoryImportTarget } from './writeStoryImport';

/** A project held in a map of path text to file text. */
function project(files: Record<string, string> = {}) {
  const written = new Map(Object.entries(files));
  const target: StoryImportTarget = {
    fileExists: async (path) => written.has(path.join('/')),
    createFile: async (folder, name, text) => {
      if (written.has([...folder, name].join('/'))) throw new Error(`${name} exists`);
      written.set([...folder, name].join('/'), text);
    },
  };
  return { target, written };
}

const SCRIPT = [
  'define e = Character("Eileen")',
  'define m = Character("{color=#c8ffc8}Mara{/color}")',
  'define x = Character("../../etc/passwd")',
  'define y = Character("..")',
  'define eileen2 = Character("eileen")',
  'label start:',
  '    e "Hi!"',
].join('\n');

describe('writing a script import', () => {
  it.each([
    ['text tags and separators never reach the file name', [{ key: 'm', name: '{color=#c8ffc8}Mara{/color}' }, { key: 'x', name: 'a/b\\c' }], ['mara.kvch', 'abc.kvch']],
    ['a name with nothing left takes the key, then "character"', [{ key: 'Bob_1', name: '..' }, { key: '', name: '…' }], ['bob_1.kvch', 'character.kvch']],
    ['accented letters keep their base letters', [{ key: 'h', name: '{b}Hélène{/b}' }, { key: 'z', name: 'Zoë Ångström' }], ['helene.kvch', 'zoe_angstrom.kvch']],
    ['two that share a name are kept apart', [{ key: 'a', name: 'Ann' }, { key: 'b', name: 'ann' }, { key: 'c', name: 'ANN' }], ['ann.kvch', 'ann_1.kvch', 'ann_2.kvch']],
  ])('%s', (_case, characters, names) => {
    expect(characterFileNames(characters)).toEqual(names);
  });

  it('writes the chapter and one file per character, all inside their folders', async () => {
    const { target, written } = project();
    const report = await writeRenpyImport(target, importRenpyFile(SCRIPT, 'script.rpy'));
    expect([...written.keys()]).toEqual([
      'assets/chapters/script.kvcp',
      'assets/characters/eileen.kvch', 'assets/characters/mara.kvch', 'assets/characters/etcpasswd.kvch',
      'assets/characters/y.kvch', 'assets/characters/eileen_1.kvch',
    ]);
    expect(written.get('assets/characters/mara.kvch')).toBe(
      '{\n  "key": "m",\n  "name": "{color=#c8ffc8}Mara{/color}",\n  "description": "",\n  "tags": [],\n  "variants": {},\n  "properties": {}\n}');
    expect([report.characters.length, report.keptCharacters]).toEqual([5, []]);
  });

  it('importing again replaces nothing: the chapter takes a free name and its id follows', async () => {
    const eileen = '{"key": "e", "name": "Eileen", "variants": {"happy": {}}}';
    const { target, written } = project({ 'assets/chapters/script.kvcp': 'old chapter', 'assets/chapters/script_1.kvcp': 'older', 'assets/characters/eileen.kvch': eileen });
    const report = await writeRenpyImport(target, importRenpyFile(SCRIPT, 'script.rpy'));
    expect(report.chapterPath).toEqual(['assets', 'chapters', 'script_2.kvcp']);
    expect(JSON.parse(written.get('assets/chapters/script_2.kvcp')!)).toMatchObject({ id: 'script_2', name: 'script' });
    expect([written.get('assets/chapters/script.kvcp'), written.get('assets/characters/eileen.kvch')]).toEqual(['old chapter', eileen]);
    expect(report.keptCharacters).toEqual(['eileen.kvch']);
  });

  it('a failed write ends the import', async () => {
    const { target, written } = project();
    target.createFile = async () => { throw new Error('disk full'); };
    await expect(writeRenpyImport(target, importRenpyFile(SCRIPT, 'script.rpy'))).rejects.toThrow('disk full');
    expect(written.size).toBe(0);
  });
});
