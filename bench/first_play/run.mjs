// The first Play of a session against a later one: in a freshly loaded page per session, the
// preview build of tests/fixtures/build-project a moment after the project opens, then again.
// The ratio is the median over sessions of the first Play's time over the median of that
// session's later ones.
//
//   node bench/first_play/run.mjs [--runs N] [--ratios] [--short] [--cold]
// --cold leaves out the preparation a project's opening does (the road as it was).
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { benchArgs, median } from '../benchRounds.mjs';

export async function main(args) {
  const prepare = !args.includes('--cold');
  const { runs, ratiosOnly, short } = benchArgs(args.filter((arg) => arg !== '--cold'), 'firstPlayBench', { runs: 5 }, { runs: 1 });
  // The Plays of a session, and how long after the project opens the first comes.
  const [plays, lookMs] = short ? [2, 200] : [4, 4000];
  const { page, close } = await openBenchPage('bench/first_play/firstPlayBench.html');
  try {
    const session = async () => {
      await page.reload();
      await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
      return page.evaluate(([p, n, look]) => window.playSession(p, n, look), [prepare, plays, lookMs]);
    };
    if (!short) await session();
    const sessions = [];
    for (let r = 0; r < runs; r++) sessions.push(await session());
    const ratio = median(sessions.map(({ first, later }) => first / median(later)));
    if (!ratiosOnly) {
      console.log(`firstPlayBench: tests/fixtures/build-project in preview mode, ${runs} session(s) of ${plays} Plays ${lookMs} ms after opening${prepare ? '' : ', without preparing'}`);
      console.log(`first Play   median ${median(sessions.map((s) => s.first)).toFixed(0)} ms`);
      console.log(`later Plays  median ${median(sessions.flatMap((s) => s.later)).toFixed(0)} ms`);
      if (prepare) {
        const ended = sessions.filter((s) => s.prepared !== null).map((s) => s.prepared);
        console.log(`preparation  ended before the first Play in ${ended.length} of ${runs} session(s)${ended.length ? `, median ${median(ended).toFixed(0)} ms` : ''}`);
      }
    }
    console.log(`first play: first Play / a later one: ${ratio.toFixed(2)} (goal <= 1.3)`);
  } finally {
    await close();
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
