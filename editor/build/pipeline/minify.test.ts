import { describe, expect, it } from 'vitest';
import { minifyCss, minifyScript } from './minify';

describe('css minifier', () => {
  it.each([
    ['/* a */ .a  {  color : red ;  }\n\n.b,\n.c > .d { margin: 0 }', '.a{color :red;}.b,.c>.d{margin:0}'],
    ['.x { width: calc(100% + 10px); height: calc(1px - 2px) }', '.x{width:calc(100% + 10px);height:calc(1px - 2px)}'],
    ['.a :hover { color: red }', '.a :hover{color:red}'],
    ['.a + .b { content: "a  ;  b" }', '.a+.b{content:"a  ;  b"}'],
    ['  ', ''],
  ])('%j', (input, output) => expect(minifyCss(input)).toBe(output));
});

describe('script minifier', () => {
  it('minifies and keeps a script that does not parse unchanged', async () => {
    expect(await minifyScript('function add(first, second) { return first + second; }')).toBe('function add(n,d){return n+d}');
    expect(await minifyScript('function (')).toBe('function (');
    expect(await minifyScript('export const value = 1;', true)).toBe('export const value=1;');
  });
});
