import { describe, expect, it, vi } from 'vitest';
import { MAX_LOGIC_DEPTH, MAX_LOOP_ITERATIONS, parseAction, processLogic, tokenise, type LogicHost, type RevealerToken } from './revealerMarkup.js';

const word = (value: string): RevealerToken => ({ type: 'word', value });
const space = (value = ' '): RevealerToken => ({ type: 'space', value });
const tag = (name: string, isClosing = false, payload: string[] = []): RevealerToken => ({
  type: 'tag', value: { tag: name, isClosing, payload },
});
const action = (value: string): RevealerToken => ({ type: 'action', value });

describe('tokenise', () => {
  it.each<[string, string, RevealerToken[]]>([
    ['newline escape joins words', 'Hello`\nworld', [word('Hello'), word('world')]],
    ['newline escape after a space', 'Hello `\nworld', [word('Hello'), space(), word('world')]],
    ['backquote without line feed is a word character', 'a`b', [word('a`b')]],
    ['comment with its line feed', 'a/* note */\nb', [word('a'), { type: 'comment', value: '/* note */\n' }, word('b')]],
    ['unclosed comment runs to the end', 'a /* note', [word('a'), space(), { type: 'comment', value: '/* note' }]],
    ['style tags', '<b>x</b>', [tag('b'), word('x'), tag('b', true)]],
    ['tag payload split at single spaces', '<link node_a>Go</link>', [tag('link', false, ['node_a']), word('Go'), tag('link', true)]],
    ['a less-than sign with no greater-than is a word', '3 < 4', [word('3'), space(), word('<'), space(), word('4')]],
    ['a less-than sign opens a tag whenever a greater-than follows', '3 < 4 and 5 > 1',
      [word('3'), space(), tag('', false, ['4', 'and', '5', '']), space(), word('1')]],
    ['action drops the line feed after it', '[AwaitClick]\nNext', [action('[AwaitClick]'), word('Next')]],
    ['a bracket with no closer is a word', 'a [b', [word('a'), space(), word('['), word('b')]],
    ['closers on their own are word characters', 'a]b>c}', [word('a]b>c}')]],
    ['white-space run is one token', 'a \t\n b', [word('a'), space(' \t\n '), word('b')]],
    ['a block of no known form is dropped', 'a{foo}b', [word('a'), word('b')]],
    ['the line feed after a block is dropped', '{$x}\nb', [{ type: 'logic', value: { kind: 'print', expr: '$x' } }, word('b')]],
    ['an unbalanced block runs to the end', 'a {set($x, 1)',
      [word('a'), space(), { type: 'logic', value: { kind: 'set', varName: 'x', expr: '1' } }]],
    ['nested braces stay inside the block', '{if ($a)\n{$b}}',
      [{ type: 'logic', value: { kind: 'if', condition: '$a', body: '{$b}', elseBody: undefined } }]],
    ['else block after the closing brace', '{if ($a > 1)\nA\nelse\nC} else {B}',
      [{ type: 'logic', value: { kind: 'if', condition: '$a > 1', body: 'A', elseBody: 'B' } }]],
    ['print with fallback and cap', '{print($t, "x", CAP=true)}',
      [{ type: 'logic', value: { kind: 'print', expr: '$t', fallback: '"x"', cap: 'true' } }]],
    ['for block', '{for ($i in range(1, 3))\n{$i} }',
      [{ type: 'logic', value: { kind: 'for', varName: 'i', iterExpr: 'range(1, 3)', body: '{$i}' } }]],
    ['if without a line feed is dropped', '{if ($a) yes}', []],
    ['set needs two arguments', '{set($a)}', []],
    ['set takes everything after the first comma', '{set ($a, Math.max(1, 2))}',
      [{ type: 'logic', value: { kind: 'set', varName: 'a', expr: 'Math.max(1, 2)' } }]],
    ['log block', '{log($a)}', [{ type: 'logic', value: { kind: 'log', expr: '$a' } }]],
  ])('%s', (_name, source, tokens) => {
    expect(tokenise(source)).toEqual(tokens);
  });
});

describe('parseAction', () => {
  it.each<[string, string[], Record<string, string>, string?]>([
    ['[AwaitClick]', [], {}],
    ['[ AwaitClick ]', [], {}, 'AwaitClick'],
    ['[SetCharacter(elara, variant=serious)]', ['elara'], { variant: 'serious' }],
    ['[LinkOption(node_fight, "Fight, then run")]', ['node_fight', 'Fight, then run'], {}],
    ['[Pause(0.25) ignored]', ['0.25'], {}],
    ['[Music(theme, 2,)]', ['theme', '2'], {}],
    ['[Do(a, (b, c), d)]', ['a', '(b, c)', 'd'], {}],
    ["[Do('it\\'s, ok')]", ["it\\'s, ok"], {}],
    ['[Do(`tick`, "q\')]', ['tick', '"q\''], {}],
    ['[Do(a, , b)]', ['a', '', 'b'], {}],
    ['[Do(open]', [], {}],
    ['[Do(mood = "grim", 3)]', ['3'], { mood: 'grim' }],
  ])('%s', (raw, args, kwargs, name) => {
    const parsed = parseAction(raw);
    expect(parsed).toEqual({ name: name ?? raw.slice(1).split(/[(\]]/)[0], args, kwargs });
  });
});

function host(store: Record<string, unknown> = {}) {
  const warnings: unknown[][] = [];
  const logged: unknown[] = [];
  const logicHost: LogicHost = {
    lookup: (name) => (Object.prototype.hasOwnProperty.call(store, name) ? store[name] : undefined),
    assign: (name, value) => { store[name] = value; },
    log: (value) => { logged.push(value); },
    warn: (...args) => { warnings.push(args); },
  };
  return { store, warnings, logged, logicHost };
}

function text(tokens: RevealerToken[]): string {
  return tokens.map((t) => (t.type === 'word' || t.type === 'space' ? t.value : `<${t.type}>`)).join('');
}

describe('processLogic', () => {
  it.each<[string, string, Record<string, unknown>, string]>([
    ['set then print', '{set($gold, 10)}You have {$gold} coins.', {}, 'You have 10 coins.'],
    ['fallback for an unset variable', '{print($title, "Stranger", cap=true)}', {}, 'Stranger'],
    ['cap makes the first letter upper case', '{print($title, "Stranger", cap=true)}', { title: 'sir' }, 'Sir'],
    ['fallback by key', '{print($title, fallback="x")}', {}, 'x'],
    ['null prints nothing', 'a{$n}b', { n: null }, 'ab'],
    ['if with an else line, false', '{if ($score > 100)\nHigh\nelse\nLow}', { score: 50 }, 'Low'],
    ['if with an else line, true', '{if ($score > 100)\nHigh\nelse\nLow}', { score: 150 }, 'High'],
    ['if with an else block', '{if ($score > 100)\nHigh} else {Low}', { score: 50 }, 'Low'],
    ['if body is lexed and expanded', '{if ($a)\n<b>{$a}</b> now}', { a: 'yes' }, '<tag>yes<tag> now'],
    ['for over a number', '{for ($i in 3)\n{$i} }', {}, '012'],
    ['for over a range', '{for ($i in range(2, 4))\nx}', {}, 'xx'],
    ['empty range', '{for ($i in range(4, 2))\nx}', {}, ''],
    ['range of a text gives none', '{for ($i in range("a", 3))\nx}', {}, ''],
    ['for over an array', '{for ($i in ["a", "b"])\n{$i}}', {}, 'ab'],
    ['text with accents prints as itself', '{$name}', { name: 'Zoë Noël' }, 'Zoë Noël'],
    ['Japanese text compares as itself', '{if ($name == "花子")\nyes}', { name: '花子' }, 'yes'],
    ['quotes and newlines stay data', '{print($line)}', { line: 'say "hi";\nbye' }, 'say "hi";\nbye'],
    ['a $name inside a string reads as JSON text', '{print("Gold: $gold")}', { gold: 10 }, 'Gold: 10'],
    ['Math functions', '{print(Math.max($a, 3) + Math.floor(2.7))}', { a: 1 }, '5'],
  ])('%s', (_name, source, variables, expected) => {
    const h = host({ ...variables });
    expect(text(processLogic(tokenise(source), {}, h.logicHost))).toBe(expected);
    expect(h.warnings).toEqual([]);
  });

  it('reads locals before the host and writes set blocks to the host only', () => {
    const h = host({ x: 5 });
    const locals: Record<string, unknown> = { x: 1 };
    expect(text(processLogic(tokenise('{$x}{set($x, 7)}{$x}'), locals, h.logicHost))).toBe('11');
    expect(h.store.x).toBe(7);
    expect(locals.x).toBe(1);
  });

  it('leaves the loop variable in the locals, even one named __proto__', () => {
    const h = host();
    const locals: Record<string, unknown> = {};
    processLogic(tokenise('{for ($i in 3)\n.}{for ($__proto__ in [{ "a": 1 }])\n.}'), locals, h.logicHost);
    expect(locals.i).toBe(2);
    expect(Object.getPrototypeOf(locals)).toBe(Object.prototype);
    expect(Object.prototype.hasOwnProperty.call(locals, '__proto__')).toBe(true);
  });

  it('sends log blocks to the host and writes undefined for a failing set', () => {
    const h = host();
    processLogic(tokenise('{log($a + 1)}{set($b, nope)}'), { a: 1 }, h.logicHost);
    expect(h.logged).toEqual([2]);
    expect(Object.prototype.hasOwnProperty.call(h.store, 'b')).toBe(true);
    expect(h.store.b).toBeUndefined();
  });

  it.each<[string, string, string]>([
    ['a character outside the language', '{print($a; 1)}', '[Revealer] Blocked unsafe expression:'],
    ['an empty condition', '{if ( )\nA}', '[Revealer] Blocked unsafe expression:'],
    ['a page global', '{print(window.alert(1))}', '[Revealer] Expression error:'],
    ['a call of something other than Math', '{print($s.toUpperCase())}', '[Revealer] Expression error:'],
    ['assignment', '{print($a = 1)}', '[Revealer] Expression error:'],
  ])('refuses %s with a warning and prints nothing', (_name, source, warning) => {
    const h = host({ s: 'x' });
    expect(text(processLogic(tokenise(source), {}, h.logicHost))).toBe('');
    expect(h.warnings).toHaveLength(1);
    expect(h.warnings[0][0]).toBe(warning);
  });

  it.each<[string, string, string, RegExp]>([
    ['a count of Infinity', '{for ($i in Infinity)\nx}', '', /the count must be finite/],
    ['a count of NaN', '{for ($i in 0 / 0)\nx}', '', /the count must be finite/],
    ['a count past 2^53', '{for ($i in 9007199254740994)\nx}', '', /at most 2\^53/],
    ['a range to Infinity', '{for ($i in range(0, Infinity))\nx}', '', /range bounds must be finite/],
    ['a range from past 2^53', '{for ($i in range(9007199254740994, 9007199254740999))\nx}', '', /range bounds must be finite/],
    ['a count of 1e8', '{for ($i in 1e8)\nx}', 'x'.repeat(MAX_LOOP_ITERATIONS), /stopped after 10000 iterations/],
    ['a range of 1e15, never built whole', '{for ($i in range(0, 1e15))\nx}', 'x'.repeat(MAX_LOOP_ITERATIONS), /stopped after 10000 iterations/],
    ['loops inside loops sharing the cap', '{for ($i in 200)\n{for ($j in 200)\ny}}', 'y'.repeat(MAX_LOOP_ITERATIONS - 50), /stopped after/],
  ])('%s gives what it can with a warning, and the text around it stays', (_name, loop, expected, warning) => {
    const h = host();
    expect(text(processLogic(tokenise(`a ${loop} b`), {}, h.logicHost))).toBe(`a ${expected} b`);
    expect(h.warnings.map((w) => w.join(' '))).toEqual([expect.stringMatching(warning)]);
  });

  it('drops logic blocks nested deeper than the limit with one warning and keeps the rest', () => {
    const deep = (depth: number): string => (depth === 0 ? 'core' : `{if (true)\n[${depth}]${deep(depth - 1)}}`);
    const h = host();
    const out = text(processLogic(tokenise(`start ${deep(MAX_LOGIC_DEPTH + 5)} end`), {}, h.logicHost));
    expect(out.startsWith('start <action>')).toBe(true);
    expect(out.endsWith(' end')).toBe(true);
    expect(out).not.toContain('core');
    expect(out.split('<action>')).toHaveLength(MAX_LOGIC_DEPTH + 1);
    expect(h.warnings).toEqual([[`[Revealer] Logic blocks nested deeper than ${MAX_LOGIC_DEPTH} are dropped.`]]);
    expect(text(processLogic(tokenise(deep(MAX_LOGIC_DEPTH)), {}, host().logicHost))).toContain('core');
  });

  it('takes the else part when the condition fails', () => {
    const h = host();
    expect(text(processLogic(tokenise('{if (nope)\nA\nelse\nB}'), {}, h.logicHost))).toBe('B');
    expect(h.warnings[0][0]).toBe('[Revealer] Expression error:');
  });

  it('does not run the page code an expression names', () => {
    const alert = vi.fn();
    vi.stubGlobal('alert', alert);
    const h = host();
    processLogic(tokenise('{print(alert(1))}{print(constructor.constructor("alert(2)")())}'), {}, h.logicHost);
    expect(alert).not.toHaveBeenCalled();
    vi.unstubAllGlobals();
  });
});
