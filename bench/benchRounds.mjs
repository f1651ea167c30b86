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

/** The common arguments: --ratios (print only the ratio lines) and --runs N. */
export function roundArgs(args, name, runs) {
  let ratiosOnly = false;
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--ratios') ratiosOnly = true;
    else if (args[i] === '--runs' && Number.isInteger(Number(args[i + 1])) && Number(args[i + 1]) > 0) runs = Number(args[++i]);
    else throw new Error(`${name}: unknown or bad argument ${args[i]}`);
  }
  return { runs, ratiosOnly };
}
