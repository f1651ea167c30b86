// How the benchmarks take their rounds and read them: one median, and pairs of two roads taken
// in turns, so neither road always runs on the warmer browser or the quieter moment.

/** The middle value (the upper middle of an even count). */
export function median(values) {
  return [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
}

/** `runs` pairs { a, b } of the two roads' figures, which road goes first alternating by round. */
export async function interleavedPairs(runs, a, b) {
  const pairs = [];
  for (let r = 0; r < runs; r++) {
    if (r % 2) {
      const second = await b();
      pairs.push({ a: await a(), b: second });
    } else {
      const first = await a();
      pairs.push({ a: first, b: await b() });
    }
  }
  return pairs;
}

/**
 * A benchmark's arguments: --ratios (print only the ratio lines), --short (the settings of
 * `short`: one round at small sizes, which shows the benchmark runs and measures nothing worth
 * reading), and `--<setting> N` for each of `settings`, a whole number of at least `least[setting]`
 * (1 when not given). A setting given by name wins over --short's.
 */
export function benchArgs(args, name, settings, short, least = {}) {
  const isShort = args.includes('--short');
  const chosen = { ...settings, ...(isShort ? short : {}) };
  let ratiosOnly = false;
  for (let i = 0; i < args.length; i++) {
    const key = args[i].slice(2);
    const next = Number(args[i + 1]);
    if (args[i] === '--ratios') ratiosOnly = true;
    else if (args[i] === '--short') continue;
    else if (args[i].startsWith('--') && Object.hasOwn(settings, key) && Number.isInteger(next) && next >= (least[key] ?? 1)) {
      chosen[key] = next;
      i++;
    } else throw new Error(`${name}: unknown or bad argument ${args[i]}${args[i + 1] === undefined ? '' : ` ${args[i + 1]}`}`);
  }
  return { ...chosen, ratiosOnly, short: isShort };
}

/**
 * Rounds of `measure(count)` at two sizes after one warm-up at each (none with `warmUp`
 * false), the size that goes first alternating by round; answers the median of a figure at a size.
 */
export async function twoSizeRounds(runs, small, large, measure, warmUp = true) {
  // A warm-up of each size: the code's first run at a size is also the engine's first at it.
  if (warmUp) {
    await measure(small);
    await measure(large);
  }
  const rounds = { [small]: [], [large]: [] };
  for (let r = 0; r < runs; r++) {
    for (const count of r % 2 ? [large, small] : [small, large]) rounds[count].push(await measure(count));
  }
  return (count, key) => median(rounds[count].map((figures) => figures[key]));
}
