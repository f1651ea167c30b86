import { describe, expect, it } from 'vitest';
import { deriveLinks } from '../model/storyLinks';
import { convertTwineLinks } from './twineLinks';

const idByName = new Map([['Cave', 'cave'], ['Old Mill', 'old_mill'], ['Cave!', 'cave_1']]);
const distinct = (items: string[]) => [...new Set(items)];

// [passage text, written content, connections, broken links]
const FORMS: [string, string, string[], string[]][] = [
  ['[[Go->Cave]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Cave<-Go]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Go|Cave]]', '<link cave>Go</link>', ['cave'], []],
  ['[[Cave]]', '<link cave>Cave</link>', ['cave'], []],
  ['[[ Walk on  ->  Old Mill ]]', '<link old_mill>Walk on</link>', ['old_mill'], []],
  ['[[a->b->Cave]]', '<link cave>a->b</link>', ['cave'], []],
  ['[[a|b|Cave]]', '<link cave>a|b</link>', ['cave'], []],
  ['[[Cave!]] [[Cave]]', '<link cave_1>Cave!</link> <link cave>Cave</link>', ['cave_1', 'cave'], []],
  ['[[->Cave]]', '<link cave>Cave</link>', ['cave'], []],
  ['[[Go\non->Cave]]', '<link cave>Go on</link>', ['cave'], []],
  ['In [[Cave]], then [[back->Cave]].', 'In <link cave>Cave</link>, then <link cave>back</link>.', ['cave'], []],
  ['[[Nowhere]]', '<link Nowhere>Nowhere</link>', [], ['Nowhere']],
  ['[[Run|Lost place]] [[Lost place]]', '<link Lost place>Run</link> <link Lost place>Lost place</link>', [], ['Lost place']],
  ['[[cave]]', '<link cave>cave</link>', [], ['cave']],
  // Links no link tag can hold stay as written, still counted broken.
  ['[[]]', '[[]]', [], ['']],
  ['[[Go->a{b}]]', '[[Go->a{b}]]', [], ['a{b}']],
  // Not links: a "]" inside, or single brackets.
  ['[[a]b]] [Cave]', '[[a]b]] [Cave]', [], []],
];

describe('Twine links', () => {
  it.each(FORMS)('%j is written as %j', (text, content, connections, brokenLinks) => {
    expect(convertTwineLinks(text, idByName)).toEqual({ content, connections, brokenLinks });
  });

  // What the editor derives from the written content is what the import counted, so
  // the first derivation after the import loses nothing. (A broken name that happens to
  // be a node's id, as "cave" is, is that node's link from then on.)
  it.each(FORMS.filter(([text, content]) => text !== content && text !== '[[cave]]'))('%j derives back unchanged', (text) => {
    const written = convertTwineLinks(text, idByName);
    const derived = deriveLinks(written.content, new Set(idByName.values()));
    expect([distinct(derived.connections), distinct(derived.brokenLinks)]).toEqual([written.connections, written.brokenLinks]);
  });
});

// [passage text, written content, connections, broken links]
const SUGARCUBE: [string, string, string[], string[]][] = [
  ['<<link "Credits" "Cave">><</link>>', '<link cave>Credits</link>/* <</link>> */', ['cave'], []],
  ["<<button 'Go' 'Old Mill'>><</button>>", '<link old_mill>Go</link>/* <</button>> */', ['old_mill'], []],
  ['<<link [[Go on|Cave]]>><<set $x to 1>><</link>>', '<link cave>Go on</link>/* <<set $x to 1>> *//* <</link>> */', ['cave'], []],
  ['<<link [[Don\'t go->Cave]]>><</link>>', '<link cave>Don\'t go</link>/* <</link>> */', ['cave'], []],
  ['<<goto "Cave">>', '[AutoLink(cave)]', ['cave'], []],
  ['<<goto [[Old Mill]]>>', '[AutoLink(old_mill)]', ['old_mill'], []],
  ['<<actions [[Cave]] [[Sky]]>>', '<link cave>Cave</link> <link Sky>Sky</link>', ['cave'], ['Sky']],
  ['<<goto "Lost place">>', '[AutoLink(Lost place)]', [], ['Lost place']],
  // A link with no passage, or one named by an expression, is another engine's code.
  ['<<link "Credits">><<run UI.credits()>><</link>>', '/* <<link "Credits">> *//* <<run UI.credits()>> *//* <</link>> */', [], []],
  ['<<goto $next>> <<link "A" $b>><</link>> <<goto "Ca"+"ve">>', '/* <<goto $next>> */ /* <<link "A" $b>> *//* <</link>> */ /* <<goto "Ca"+"ve">> */', [], []],
  ['You have <<print $gold>> gold. <<if $gold > 2>>[[Buy->Cave]]<</if>>',
    'You have /* <<print $gold>> */ gold. /* <<if $gold > 2>> */<link cave>Buy</link>/* <</if>> */', ['cave'], []],
  ['<<set $t to "a >> b">> <<= $t>>', '/* <<set $t to "a >> b">> */ /* <<= $t>> */', [], []],
  ['<<script>>/* x */<</script>>', '/* <<script>> *//* x *//* <</script>> */', [], []],
  ['<<set $note to "*/">>', '/* <<set $note to "* /">> */', [], []],
  // A jump in the body of a link happens when the link is clicked: it is that link, and the
  // passage's other links are still offered. Outside every link it is a jump.
  ['<<link "Leave">><<goto "Cave">><</link>> [[Old Mill]]', '/* <<link "Leave">> */<link cave>Leave</link>/* <</link>> */ <link old_mill>Old Mill</link>', ['cave', 'old_mill'], []],
  ['<<button "Go">><<if $x>><<goto "Cave">><<else>><<goto [[Old Mill]]>><</if>><</button>>',
    '/* <<button "Go">> *//* <<if $x>> */<link cave>Go</link>/* <<else>> */<link old_mill>Go</link>/* <</if>> *//* <</button>> */', ['cave', 'old_mill'], []],
  ['<<linkreplace "Open">><<goto "Cave">><</linkreplace>>', '/* <<linkreplace "Open">> */<link cave>Open</link>/* <</linkreplace>> */', ['cave'], []],
  ['<<link $label>><<goto "Cave">><</link>>', '/* <<link $label>> */<link cave>Cave</link>/* <</link>> */', ['cave'], []],
  ['<<link "A">><<link "B">><</link>><<goto "Cave">><</link>>', '/* <<link "A">> *//* <<link "B">> *//* <</link>> */<link cave>A</link>/* <</link>> */', ['cave'], []],
  ['<<link "Stay">><</link>> <<goto "Cave">>', '/* <<link "Stay">> *//* <</link>> */ [AutoLink(cave)]', ['cave'], []],
  // A broken target no markup can hold stays in its comment, still counted broken.
  ['<<goto "a)b">>', '/* <<goto "a)b">> */', [], ['a)b']],
  // Not macros: no name, or never closed.
  ['a << b and <<link "x"', 'a << b and <<link "x"', [], []],
];

const HARLOWE: [string, string, string[], string[]][] = [
  ['(link-goto: "Credits", "Cave")', '<link cave>Credits</link>', ['cave'], []],
  ["(link-goto: 'Old Mill')", '<link old_mill>Old Mill</link>', ['old_mill'], []],
  ['(goto: "Cave")', '[AutoLink(cave)]', ['cave'], []],
  ['(Go-To: "Cave")', '[AutoLink(cave)]', ['cave'], []],
  ['(link-goto: "Run", "Nowhere")', '<link Nowhere>Run</link>', [], ['Nowhere']],
  // A hook keeps its text, links included, without the brackets the markup reads as an action.
  ['(set: $x to (a: 1, 2)) (if: $x)[[[Go->Cave]]]', '/* (set: $x to (a: 1, 2)) */ /* (if: $x) */<link cave>Go</link>', ['cave'], []],
  ['[[[Go->Cave]]] (if: $x) [Don\'t [really] go (print: "]")]', '<link cave>Go</link> /* (if: $x) */ Don\'t really go /* (print: "]") */', ['cave'], []],
  ['(if: $x)[(goto: "Cave")](else:)[never closed', '/* (if: $x) */[AutoLink(cave)]/* (else:) */[never closed', ['cave'], []],
  // A jump in the hook of a link happens when the link is clicked: it is that link.
  ['(link: "Go")[(goto: "Cave")]', '/* (link: "Go") */<link cave>Go</link>', ['cave'], []],
  ['(link-repeat: "Ring")[(if: $x)[(goto: "Cave")](else:)[Nothing.]] (goto: "Old Mill")',
    '/* (link-repeat: "Ring") *//* (if: $x) */<link cave>Ring</link>/* (else:) */Nothing. [AutoLink(old_mill)]', ['cave', 'old_mill'], []],
  ['(link: $label)[(goto: "Cave")]', '/* (link: $label) */<link cave>Cave</link>', ['cave'], []],
  ['(goto: $next) (link-goto: "A", $b) (print: "<link x>y</link>")', '/* (goto: $next) */ /* (link-goto: "A", $b) */ /* (print: "<link x>y</link>") */', [], []],
  ['(a smile) (note: never closed', '(a smile) (note: never closed', [], []],
];

describe('story format macros', () => {
  it.each([
    ...SUGARCUBE.map(([text, ...rest]) => ['sugarcube', text, ...rest] as const),
    ...HARLOWE.map(([text, ...rest]) => ['harlowe', text, ...rest] as const),
  ])('%s %j is written as %j', (syntax, text, content, connections, brokenLinks) => {
    expect(convertTwineLinks(text, idByName, [syntax])).toEqual({ content, connections, brokenLinks });
    // The editor derives from the written content exactly what the import counted.
    const derived = deriveLinks(content, new Set(idByName.values()));
    const counted = [...connections, ...brokenLinks.filter((target) => target !== 'a)b')];
    expect(distinct([...derived.connections, ...derived.brokenLinks]).sort()).toEqual(counted.sort());
  });

  it('reads no macro of a syntax the story does not use', () => {
    expect(convertTwineLinks('(goto: "Cave") <<goto "Cave">>', idByName, ['sugarcube']).content).toBe('(goto: "Cave") [AutoLink(cave)]');
    expect(convertTwineLinks('(goto: "Cave") <<goto "Cave">>', idByName, []).content).toBe('(goto: "Cave") <<goto "Cave">>');
  });
});
