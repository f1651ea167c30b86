// Changes of the build's splash list; each answers a new array and leaves the entries
// it was given untouched.
import type { SplashScreenEntry } from '../projectRecords';

export const addSceneSplash = (list: readonly SplashScreenEntry[]): SplashScreenEntry[] => [...list, { path: '' }];

export const addKorvelSplash = (list: readonly SplashScreenEntry[]): SplashScreenEntry[] => [...list, { builtin: 'korvel', autoAdvanceSeconds: 4 }];

export const removeSplash = (list: readonly SplashScreenEntry[], index: number): SplashScreenEntry[] => list.filter((_, at) => at !== index);

/** The list with entry `index` moved one place up (-1) or down (1); unchanged at the ends. */
export function moveSplash(list: readonly SplashScreenEntry[], index: number, direction: -1 | 1): SplashScreenEntry[] {
  const target = index + direction;
  const next = [...list];
  if (target < 0 || target >= list.length) return next;
  [next[index], next[target]] = [next[target], next[index]];
  return next;
}

function replaceAt(list: readonly SplashScreenEntry[], index: number, entry: SplashScreenEntry): SplashScreenEntry[] {
  return list.map((current, at) => (at === index ? entry : current));
}

export const setSplashPath = (list: readonly SplashScreenEntry[], index: number, path: string): SplashScreenEntry[] =>
  replaceAt(list, index, { ...list[index], path });

/** Seconds above 0 are stored; 0 (or no number) removes the auto-advance. */
export function setSplashSeconds(list: readonly SplashScreenEntry[], index: number, seconds: number): SplashScreenEntry[] {
  const { autoAdvanceSeconds: _old, ...rest } = list[index];
  return replaceAt(list, index, Number.isFinite(seconds) && seconds > 0 ? { ...rest, autoAdvanceSeconds: seconds } : rest);
}
