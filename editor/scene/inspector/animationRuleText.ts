// Reads the six values of an "animation:" (or transition) declaration and writes each back by
// editing the text in place, so everything else stays as the author typed it.

export type Curve = [number, number, number, number];
export type Iterations = number | 'infinite';

export const CURVE_KEYWORDS: readonly (readonly [string, Curve])[] = [
  ['ease-in-out', [0.42, 0, 0.58, 1]],
  ['ease-in', [0.42, 0, 1, 1]],
  ['ease-out', [0, 0, 0.58, 1]],
  ['ease', [0.25, 0.1, 0.25, 1]],
  ['linear', [0, 0, 1, 1]],
];
export const DIRECTIONS = ['alternate-reverse', 'alternate', 'reverse', 'normal'] as const;
export const FILL_MODES = ['forwards', 'backwards', 'both', 'none'] as const;
export type Direction = (typeof DIRECTIONS)[number];
export type FillMode = (typeof FILL_MODES)[number];

export interface AnimationRuleValues {
  curve: Curve;
  duration: number;
  delay: number;
  iterations: Iterations;
  direction: Direction;
  fill: FillMode;
}

const DEFAULT_CURVE: Curve = [0.42, 0, 0.58, 1];
const BEZIER = /cubic-bezier\(([^)]*)\)/i;
const TIME = /(?<![\w-])(\d*\.?\d+)(ms|s)\b/gi;
const wordPattern = (word: string, flags = 'i') => new RegExp(`(?<![\\w-])${word}(?![\\w-])`, flags);

interface Found { index: number; length: number }

function firstWord(text: string, words: readonly string[]): { word: string; at: Found } | null {
  for (const word of words) {
    const match = wordPattern(word).exec(text);
    if (match) return { word, at: { index: match.index, length: match[0].length } };
  }
  return null;
}

function replaceAt(text: string, at: Found, value: string): string {
  return text.slice(0, at.index) + value + text.slice(at.index + at.length);
}

/** Adds a value at the end of the declaration, before its semicolon. */
export function appendValue(text: string, value: string): string {
  return `${text.trimEnd().replace(/;$/, '')} ${value};`;
}

function times(text: string): { seconds: number; at: Found }[] {
  return [...text.matchAll(TIME)].map((m) => ({
    seconds: Number(m[1]) / (m[2].toLowerCase() === 'ms' ? 1000 : 1),
    at: { index: m.index, length: m[0].length },
  }));
}

/** The text with every part that is not an iteration count hidden behind "X"s. */
function masked(text: string): string {
  const hide = (m: string) => 'X'.repeat(m.length);
  let out = text.replace(new RegExp(BEZIER.source, 'gi'), hide).replace(TIME, hide);
  for (const word of [...CURVE_KEYWORDS.map(([k]) => k), ...DIRECTIONS, ...FILL_MODES, 'infinite']) {
    out = out.replace(wordPattern(word, 'gi'), hide);
  }
  return out;
}

function countAt(text: string): { count: number; at: Found } | null {
  const match = /(?<![\w.-])\d*\.?\d+(?![\w.-])/.exec(masked(text));
  return match ? { count: Number(match[0]), at: { index: match.index, length: match[0].length } } : null;
}

export function readAnimationRule(text: string): AnimationRuleValues {
  let curve = DEFAULT_CURVE;
  const bezier = BEZIER.exec(text);
  if (bezier) {
    const numbers = bezier[1].split(',').map((n) => Number(n.trim()));
    if (numbers.length === 4 && numbers.every(Number.isFinite)) curve = numbers as Curve;
  } else {
    const keyword = firstWord(text, CURVE_KEYWORDS.map(([k]) => k));
    if (keyword) curve = CURVE_KEYWORDS.find(([k]) => k === keyword.word)![1];
  }
  const found = times(text);
  return {
    curve: [...curve] as Curve,
    duration: found[0]?.seconds ?? 0,
    delay: found[1]?.seconds ?? 0,
    iterations: wordPattern('infinite').test(text) ? 'infinite' : countAt(text)?.count ?? 1,
    direction: (firstWord(text, DIRECTIONS)?.word ?? 'normal') as Direction,
    fill: (firstWord(text, FILL_MODES)?.word ?? 'none') as FillMode,
  };
}

const round = (value: number, decimals: number) => String(Math.round(value * 10 ** decimals) / 10 ** decimals);

export function writeCurve(text: string, curve: Curve): string {
  const value = `cubic-bezier(${curve.map((n) => round(n, 3)).join(', ')})`;
  const bezier = BEZIER.exec(text);
  if (bezier) return replaceAt(text, { index: bezier.index, length: bezier[0].length }, value);
  const keyword = firstWord(text, CURVE_KEYWORDS.map(([k]) => k));
  return keyword ? replaceAt(text, keyword.at, value) : appendValue(text, value);
}

/** Writes the duration (0) or the delay (1), in seconds. */
export function writeTime(text: string, which: 0 | 1, seconds: number): string {
  const value = `${round(seconds, 3)}s`;
  const found = times(text);
  if (found[which]) return replaceAt(text, found[which].at, value);
  // A delay needs a duration before it, or it would be read as one.
  const base = which === 1 && found.length === 0 ? appendValue(text, '1s') : text;
  return appendValue(base, value);
}

export function writeIterations(text: string, iterations: Iterations): string {
  const value = String(iterations);
  const infinite = wordPattern('infinite').exec(text);
  if (infinite) return replaceAt(text, { index: infinite.index, length: infinite[0].length }, value);
  const count = countAt(text);
  return count ? replaceAt(text, count.at, value) : appendValue(text, value);
}

function writeKeyword(text: string, words: readonly string[], value: string): string {
  const found = firstWord(text, words);
  return found ? replaceAt(text, found.at, value) : appendValue(text, value);
}

export const writeDirection = (text: string, direction: Direction) => writeKeyword(text, DIRECTIONS, direction);
export const writeFill = (text: string, fill: FillMode) => writeKeyword(text, FILL_MODES, fill);

/** Whether a declaration plays an animation or a transition, so the picker is offered for it. */
export function isAnimationDeclaration(text: string): boolean {
  return /\b(animation|transition)(-timing-function)?\s*:/i.test(text);
}
