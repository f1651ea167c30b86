import { describe, expect, it } from 'vitest';
import { evaluate } from './revealerExpression.js';

const variables: Record<string, unknown> = {
  n: 7, zero: 0, neg: -2.5, s: 'sir', empty: '', t: true, f: false, nil: null,
  list: [3, 1, 2], nested: { a: { b: [10, 20] }, 'key with space': 1 }, num: '12',
};

function lookup(name: string): unknown {
  return Object.prototype.hasOwnProperty.call(variables, name) ? variables[name] : undefined;
}

// How logic blocks were evaluated before: every $name spliced in as JSON and the text run
// as strict JavaScript. Only used here, as the reference the interpreter must agree with.
function evaluatedAsJavaScript(expression: string): unknown {
  const spliced = expression.replace(/\$(\w+)/g, (_m, name: string) => {
    const value = lookup(name);
    return value === undefined ? 'undefined' : JSON.stringify(value);
  });
  return new Function(`"use strict"; return (${spliced});`)();
}

describe('evaluate', () => {
  it.each([
    '1 + 2 * 3', '(1 + 2) * 3', '2 ** 3 ** 2', '10 % 4 - 1', '7 / 2', '-$n + +"3"', '!$t', '!!$empty',
    '$s + " " + $n', '"a" + 1 + 2', '1 + 2 + "a"', '$num * 2', '$num + 1',
    '$n > 5', '$n >= 7', '$n < 7', '$n <= 6', '$n == "7"', '$n === "7"', '$n != 7', '$n !== "7"', '$nil == $missing',
    '$t && $s', '$f && $s', '$f || $s', '$zero || "fallback"', '$zero ?? "fallback"', '$missing ?? "fallback"',
    '$n > 5 ? "big" : "small"', '$f ? 1 : $t ? 2 : 3',
    '$list[0]', '$list.length', '$list[$list.length - 1]', '$nested.a.b[1]', '$nested["key with space"]', '$s.length', '$s[0]',
    '$missing?.a', '$nested?.a.b[0]',
    'Math.max($n, 10)', 'Math.floor($neg)', 'Math.abs($neg) + Math.round(2.5)', 'Math.PI > 3', 'Math.min(1, 2)',
    '[1, "two", $n]', '{ a: 1, "b": [2] }', '{ a: $n }.a', 'true', 'null', 'undefined', '1e3 + .5', '0x1F',
    '`tick` + \'single\'', '"Gold: $n coins"', "'$s'",
  ])('%s gives what JavaScript gave', (expression) => {
    const warnings: unknown[] = [];
    expect(evaluate(expression, { lookup, warn: (...a) => warnings.push(a) })).toEqual(evaluatedAsJavaScript(expression));
    expect(warnings).toEqual([]);
  });

  it.each<[string, string]>([
    ['', 'Blocked unsafe expression'],
    ['$n; 1', 'Blocked unsafe expression'],
    ['$', 'Blocked unsafe expression'],
    ['#x', 'Blocked unsafe expression'],
    ['$missing.a', 'Expression error'],
    ['document.cookie', 'Expression error'],
    ['$n = 1', 'Expression error'],
    ['$n & 1', 'Expression error'],
    ['(1 + 2', 'Expression error'],
    ['"open', 'Expression error'],
    ['$list.map(Math.abs)', 'Expression error'],
  ])('"%s" yields undefined with the warning %s', (expression, warning) => {
    const warnings: unknown[][] = [];
    const value = evaluate(expression, { lookup, warn: (...a) => warnings.push(a) });
    expect(value).toBeUndefined();
    expect(warnings).toHaveLength(1);
    expect(warnings[0][0]).toBe(`[Revealer] ${warning}:`);
    expect(warnings[0][1]).toBe(expression);
  });

  it('reads no inherited or accessor properties of values', () => {
    let getterRan = false;
    const tricky = Object.defineProperty({}, 'x', { get: () => { getterRan = true; return 1; }, enumerable: true });
    const scope = { lookup: (name: string) => (name === 'o' ? tricky : { a: 1 }), warn: () => {} };
    expect(evaluate('$o.x', scope)).toBeUndefined();
    expect(getterRan).toBe(false);
    expect(evaluate('$p.constructor', scope)).toBeUndefined();
    expect(evaluate('$p.__proto__', scope)).toBeUndefined();
    expect(evaluate('$p.toString', scope)).toBeUndefined();
    expect(evaluate('Math.constructor', scope)).toBeUndefined();
  });
});
