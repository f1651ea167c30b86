import { describe, expect, it } from 'vitest';
import { createFileMeta, deriveFileMetaRecord, parseFileMetas, serializeFileMetas } from './fileMeta';

describe('registry record of a path', () => {
  it.each([
    ['assets/scenes/Main Menu.kvsc', 'scene', true, {}],
    ['assets/chapters/first_chapter.kvcp', 'chapter', true, {}],
    ['assets/characters/Hero.KVCH', 'character', true, {}],
    ['assets/images/anim.gif', 'image', true, {}],
    ['assets/spine/hero.json', 'spineSkeleton', true, {}],
    ['assets/fonts/Nova Mono/NovaMono-400.woff2', 'font', true, { fontFamily: 'NovaMono-400' }],
    ['assets/fonts/Old.ott', 'font', true, { fontFamily: 'Old' }],
    ['assets/fonts/archive.tar.otf', 'font', true, { fontFamily: 'archive.tar' }],
    ['assets/readme', 'other', false, {}],
    ['assets/notes.md', 'other', false, {}],
    ['assets/trailing.', 'other', false, {}],
    ['assets/constructor.constructor', 'other', false, {}],
  ])('%s is %s', (text, type, copyToBuild, props) => {
    expect(deriveFileMetaRecord(text.split('/'))).toEqual({ path: text, type, copyToBuild, props });
  });

  it.each([
    ['assets/characters/Hero.KVCH', 'Hero', 'kvch', ['assets', 'characters']],
    ['assets/readme', 'readme', '', ['assets']],
    ['assets/a.b.png', 'a.b', 'png', ['assets']],
  ])('%s has name %s and extension %s', (text, name, extension, containingPath) => {
    const meta = createFileMeta(text.split('/'), 'id-1');
    expect(meta).toMatchObject({ id: 'id-1', name, extension, containingPath, path: text });
  });
});

describe('registry file', () => {
  it.each([
    ['missing', null],
    ['not JSON', 'not json'],
    ['the older array form', '[{"path":"assets/a.png"}]'],
    ['version 2', '{"version":2,"assets":{}}'],
    ['no assets object', '{"version":1}'],
  ])('asks for a rebuild when %s', (_what, text) => {
    expect(parseFileMetas(text)).toBeNull();
  });

  it('reads records, keeps editor props and fills missing ones', () => {
    const text = JSON.stringify({
      version: 1,
      assets: {
        a: { path: 'assets/scenes/Hud.kvsc', type: 'scene', copyToBuild: true, props: { subScene: true } },
        b: { path: 'assets/images/x.png', type: 'image', copyToBuild: true },
      },
    });
    const metas = parseFileMetas(text);
    expect(metas?.map((meta) => [meta.id, meta.name, meta.props])).toEqual([
      ['a', 'Hud', { subScene: true }],
      ['b', 'x', {}],
    ]);
  });

  it('writes only the stored fields, in registry order, indented by two spaces', () => {
    const metas = [createFileMeta(['assets', 'b.png'], 'second'), createFileMeta(['assets', 'a.kvsc'], 'first')];
    const text = serializeFileMetas(metas);
    expect(text).toBe(JSON.stringify({
      version: 1,
      assets: {
        second: { path: 'assets/b.png', type: 'image', copyToBuild: true, props: {} },
        first: { path: 'assets/a.kvsc', type: 'scene', copyToBuild: true, props: {} },
      },
    }, null, 2));
    expect(parseFileMetas(text)).toEqual(metas);
  });
});
