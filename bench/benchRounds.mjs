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
 * The common arguments: --ratios (print only the ratio lines), --runs N, and --steps N (at
 * least 2) when the benchmark takes steps (`steps` given).
 */
export function roundArgs(args, name, runs, steps) {
  let ratiosOnly = false;
  for (let i = 0; i < args.length; i++) {
    const next = Number(args[i + 1]);
    if (args[i] === '--ratios') ratiosOnly = true;
    else if (args[i] === '--runs' && Number.isInteger(next) && next > 0) runs = Number(args[++i]);
    else if (steps !== undefined && args[i] === '--steps' && Number.isInteger(next) && next > 1) steps = Number(args[++i]);
    else throw new Error(`${name}: unknown or bad argument ${args[i]}`);
  }
  return { runs, steps, ratiosOnly };
}

/**
 * Rounds of `measure(count)` at two sizes after one warm-up at each, the size that
 * goes first alternating by round; answers the median of a figure at a size.
 */
export async function twoSizeRounds(runs, small, large, measure) {
  // A warm-up of each size: the code's first run at a size is also the engine's first at it.
  await measure(small);
  await measure(large);
  const rounds = { [small]: [], [large]: [] };
  for (let r = 0; r < runs; r++) {
    for (const count of r % 2 ? [large, small] : [small, large]) rounds[count].push(await measure(count));
  }
  return (count, key) => median(rounds[count].map((figures) => figures[key]));
}
