// @vitest-environment happy-dom
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import type { StoryNode } from '../model';
import { importRenpyFile, importStoryText, slugifyNodeId } from '.';

const fixture = (name: string) => readFileSync(join(__dirname, '../../../tests/fixtures/story-import', name), 'utf8');

/** A node as the importers write it, the start flag last and only when set. */
function node(id: string, x: number, y: number, content: string, links: { c?: string[]; b?: string[]; tags?: string[]; start?: boolean } = {}): StoryNode {
  const made: StoryNode = { id, x, y, content, connections: links.c ?? [], brokenLinks: links.b ?? [], tags: links.tags ?? [] };
  if (links.start) made.isStartNode = true;
  return made;
}

describe('slugifyNodeId', () => {
  it.each([
    ['  Forest Path!  ', 'forest_path'],
    ['Old Mill.Door', 'old_milldoor'],
    ['a \t b', 'a_b'],
    ['Ünïcödé', 'unicode'],
    ['Helico-Fenêtre', 'helico-fenetre'],
    ['Ça été Noël', 'ca_ete_noel'],
    ['!!!', 'node'],
    ['', 'node'],
    ['keep-dash_and_9', 'keep-dash_and_9'],
  ])('%j gives %j', (name, slug) => {
    expect(slugifyNodeId(name)).toBe(slug);
  });
});

describe('Twine HTML', () => {
  it('reads the first story exactly, decoding entities and ignoring scripts and other attributes', () => {
    expect(JSON.stringify(importStoryText(fixture('lantern.html')))).toBe(JSON.stringify({
      id: 'the_lantern__the_well',
      name: 'The Lantern & the Well',
      nodes: [
        // The start pid names no passage, so the first passage starts.
        node('gate', 618.75, 300, 'The gate creaks. <link yard>Go in</link> or <link Nowhere>Nowhere</link>.\n<img src=x onerror="window.__importRan = true">',
          { c: ['yard'], b: ['Nowhere'], tags: ['outside', 'night'], start: true }),
        node('yard', 900, 300, 'Fish & chips <3 <link gate>Back</link> <link well>Well</link> <link gate>Gate</link>', { c: ['gate', 'well'] }),
        // Without a position of its own the passage takes its place on the grid.
        node('well', 520, 80, 'Deep water.'),
      ],
      groups: [],
      tags: [],
    }));
    expect((window as { __importRan?: boolean }).__importRan).toBeUndefined();
  });

  it.each([
    ['text without a story', 'Just <b>text</b>', { id: 'imported_story', name: 'Imported Story', nodes: [], groups: [], tags: [] }],
    ['loose passages and defaults', '<tw-passagedata name="A" position="5">[[B]]</tw-passagedata><tw-passagedata pid="1" name="B" position="1,2,3"></tw-passagedata>',
      { id: 'imported_story', name: 'Imported Story', nodes: [node('a', 80, 80, '<link b>B</link>', { c: ['b'] }), node('b', 300, 80, '', { start: true })], groups: [], tags: [] }],
    ['a broken document', '<tw-storydata name="Half" startnode="2"><tw-passagedata pid="2" name="Only" tags="x"',
      { id: 'half', name: 'Half', nodes: [], groups: [], tags: [] }],
  ])('never fails: %s', (_case, text, chapter) => {
    expect(importStoryText(text)).toEqual(chapter);
  });
});

describe('Twee', () => {
  it('reads title, tags, metadata positions, the grid and Start exactly', () => {
    expect(JSON.stringify(importStoryText(fixture('cave.twee')))).toBe(JSON.stringify({
      id: 'my_tale',
      name: 'My Tale',
      nodes: [
        node('intro', 80, 80, 'Before the start. <link start>Start</link>', { c: ['start'], tags: ['calm'] }),
        node('start', 15, 30, 'You stand at the mouth of a cave.\n<link cave>Enter</link>\n<link Nowhere>Run away</link>', { c: ['cave'], b: ['Nowhere'], start: true }),
        // Position metadata that is not two numbers leaves the node on the grid.
        node('cave', 520, 80, 'It is dark.', { tags: ['dark', 'wet'] }),
        // "Cave!" slugs like "Cave": it gets a free id and links still reach each by name.
        node('cave_1', 740, 80, 'Another cave. <link cave_1>Cave!</link> <link cave>Cave</link>', { c: ['cave_1', 'cave'] }),
      ],
      groups: [],
      tags: [],
    }));
  });

  it('reads accented names as their letters and leaves the story\'s code out', () => {
    const chapter = importStoryText(fixture('accents.twee'));
    expect([chapter.id, chapter.name]).toEqual(['les_fenetres', 'Les Fenêtres']);
    expect(chapter.nodes).toEqual([
      node('start', 150, 150, "Deux portes s'ouvrent. <link helico-fenetre>Entrer</link> ou <link chateau_deve>Château d'Ève</link>.",
        { c: ['helico-fenetre', 'chateau_deve'], start: true }),
      node('helico-fenetre', 300, 150, 'Le vent souffle fort ici.\n<link start>Revenir</link>', { c: ['start'], tags: ['vent'] }),
      node('chateau_deve', 150, 300, 'Une salle froide. <link noel>Noël</link>', { c: ['noel'] }),
      node('noel', 300, 300, "Fin de l'histoire. <link Nulle part>Nulle part</link>", { b: ['Nulle part'] }),
    ]);
  });

  it.each([['script'], ['stylesheet'], ['dark script']])('a passage tagged %j is no node', (tags) => {
    expect(importStoryText(`:: Start\nGo [[Code]]\n:: Code [${tags}]\nwindow.x = 1;`).nodes.map((n) => [n.id, n.brokenLinks])).toEqual([['start', ['Code']]]);
  });

  it('starts at the first node without Start and names an untitled story', () => {
    const chapter = importStoryText(':: One {bad json}\nA\n:: Two\nB\n:: StoryTitle\n   \n');
    expect([chapter.name, chapter.nodes.map((n) => [n.id, n.isStartNode ?? false])]).toEqual(['Imported Story', [['one', true], ['two', false]]]);
  });
});

describe('Ren\'Py', () => {
  const { chapter, characters } = importRenpyFile(fixture('my_story-part_1.rpy'), 'my_story-part_1.rpy');

  it('names the chapter after the file and lists the defined characters', () => {
    expect([chapter.id, chapter.name, characters]).toEqual(['my_story_part_1', 'my story part 1', [
      { key: 'e', name: 'Eileen' },
      { key: 'm', name: '{color=#c8ffc8}Mara{/color}' },
    ]]);
    expect(Object.keys(chapter)).toEqual(['id', 'name', 'nodes', 'groups', 'tags']);
  });

  it('turns every label into a node by the body rules', () => {
    expect(chapter.nodes).toEqual([
      node('start', 80, 80, [
        '/* scene bg room */',
        '[SetCharacter(e, happy)]',
        '[SetCharacter(m)]',
        '/* show bg night */',
        '[Music(theme song)]',
        '[SFX(door)]',
        '[Ambient(rain)]',
        'Eileen: Hi!', '[ClickClear()]',
        'Mara: Who are you?', '[ClickClear()]',
        'stranger: Hello there.', '[ClickClear()]',
        'It was a dark night.', '[ClickClear()]',
        'Eileen: This line goes on and ends here.', '[ClickClear()]',
        '{set($gold, 10)}',
        '{set($brave, true)}',
        '{set($items, [])}',
        '{set($met, null)}',
        '[Music(calm)]',
        '[SFX(click)]',
        '[StopMusic()]',
        '[Pause(2.5)]',
        '[Pause(1)]',
        '[Pause(1)]',
        '[Pause(0.5)]',
        '[StopMusic()]',
        '[StopAmbient()]',
        '/* hide e */',
        '/* with dissolve */',
        '/* window hide */',
        // The menu's question, its options, then what the options cannot carry.
        'Where now?',
        '[LinkOption(caveentrance, Go to the cave)]',
        '[LinkOption(home, Go home)]',
        '[LinkOption(, Stay)]',
        '[LinkOption(friend_call, Call a friend)]',
        '/* "Go to the cave": */',
        '/*     e "Brave." */',
        '/*     jump cave.entrance */',
        '/* "Stay": */',
        '/*     e "Alright." */',
        '<link friend_call>friend_call</link>',
        '<link caveentrance>cave.entrance</link>',
        '<link somewhere_else>somewhere_else</link>',
      ].join('\n'), { c: ['caveentrance', 'friend_call'], b: ['home', 'somewhere_else'], start: true }),
      node('caveentrance', 300, 80, 'The cave. It is cold.\n[ClickClear()]'),
      node('friend_call', 520, 80, 'Eileen: Hello?\n[ClickClear()]'),
    ]);
  });

  it.each([
    ['a script without labels is one start label', '"Just one line."\njump nowhere', 'no_labels.RPY',
      [node('start', 80, 80, 'Just one line.\n[ClickClear()]\n<link nowhere>nowhere</link>', { b: ['nowhere'], start: true })]],
    ['a string left open is kept as it stands', 'label intro:\n    "Never\n    closed', 'x.rpy',
      [node('intro', 80, 80, '', { start: true })]],
    ['labels that slug alike keep apart', 'label a_b:\n    jump a.b\nlabel a.b:\n    jump a_b\nlabel ab:\n    "x"', 'x.rpy',
      [node('a_b', 80, 80, '<link ab>a.b</link>', { c: ['ab'], start: true }), node('ab', 300, 80, '<link a_b>a_b</link>', { c: ['a_b'] }),
        node('ab_1', 520, 80, 'x\n[ClickClear()]')]],
  ])('%s', (_case, text, fileName, nodes) => {
    expect(importRenpyFile(text, fileName).chapter.nodes).toEqual(nodes);
  });

  const script = (...lines: string[]) => ['define e = Character("Eileen")', ...lines, 'label end:'].join('\n');
  it.each([
    ['a comment after a label', script('label start:  # the first scene', '    "Hello."'), 'Hello.\n[ClickClear()]'],
    ['a comment after a choice and a menu', script('label start:', '    menu:  # the way on', '        "Go" if ready:  # only when ready', '            jump end'),
      '[LinkOption(end, Go)]'],
    ['a comment after a jump, a "#" inside a quote', script('label start:', '    "Room #1 # no comment"', '    jump end # go on'),
      'Room #1 # no comment\n[ClickClear()]\n<link end>end</link>'],
    ['a quote in a comment opens no string', script('label start:', '    # He said "wait', '    "Next."'), 'Next.\n[ClickClear()]'],
    ['the question by a character', script('label start:', '    menu:', '        e "Which way?"', '        "Left":', '            jump end'),
      'Eileen: Which way?\n[LinkOption(end, Left)]'],
    ['a choice\'s own lines after the options', script('label start:', '    menu:', '        "Stay":', '            e "Alright."', '            $ rested = True', '        "Leave":', '            jump end'),
      '[LinkOption(, Stay)]\n[LinkOption(end, Leave)]\n/* "Stay": */\n/*     e "Alright." */\n/*     $ rested = True */'],
    ['an inner menu kept, its choices no options', script('label start:', '    menu:', '        "Explore":', '            menu:', '                "Left":', '                    jump end', '        "Rest":', '            jump end'),
      '[LinkOption(end, Explore)]\n[LinkOption(end, Rest)]\n/* "Explore": */\n/*     menu: */\n/*         "Left": */\n/*             jump end */'],
    ['a line of the menu that is no choice', script('label start:', '    menu:', '        "Go":', '            jump end', '        set seen'),
      '[LinkOption(end, Go)]\n/* set seen */'],
    ['a comment never ends early', script('label start:', '    menu:', '        "Odd":', '            "a */ b"'), '[LinkOption(, Odd)]\n/* "Odd": */\n/*     "a * / b" */'],
    ['tags in a defined speaker\'s name', 'define m = Character("{color=#f00}{b}Mara{/b}{/color}")\nlabel start:\n    m "Hi {b}there{/b}"', 'Mara: Hi {b}there{/b}\n[ClickClear()]'],
    ['tags in a quoted speaker', 'label start:\n    "{i}Voice{/i}" "Psst."', 'Voice: Psst.\n[ClickClear()]'],
  ])('%s', (_case, text, content) => {
    expect(importRenpyFile(text, 'x.rpy').chapter.nodes[0].content).toBe(content);
  });

  it('reads nested menus, comments and tagged names of a whole script', () => {
    const { chapter, characters } = importRenpyFile(fixture('nested_menus.rpy'), 'nested_menus.rpy');
    expect(characters).toEqual([{ key: 'h', name: '{b}Hélène{/b}' }, { key: 'g', name: '{color=#88f}Guard{/color}' }]);
    expect(chapter.nodes).toEqual([
      node('start', 80, 80, [
        'Hélène: We made it to the gate.', '[ClickClear()]',
        'Captain: Halt! Who goes there?', '[ClickClear()]',
        'What do you answer?',
        '[LinkOption(courtyard, A friend.)]',
        '[LinkOption(woods, Nobody.)]',
        '[LinkOption(, Say nothing)]',
        '/* "A friend.": */',
        '/*     g "Pass, friend." */',
        '/*     jump courtyard */',
        '/* "Nobody." if bold: */',
        '/*     menu: */',
        '/*         "Run": */',
        '/*             jump woods */',
        '/*         "Fight": */',
        '/*             h "Stand back!" */',
        '/*             jump courtyard */',
        '/* "Say nothing": */',
        '/*     h "..." */',
        '<link woods>woods</link>',
      ].join('\n'), { c: ['courtyard', 'woods'], start: true }),
      node('courtyard', 300, 80, 'The courtyard is quiet. # not a comment\n[ClickClear()]'),
      node('woods', 520, 80, 'Dark trees close in.\n[ClickClear()]'),
    ]);
  });
});
