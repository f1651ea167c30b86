// The editor road benchmark's ratios for bench/run.mjs.
import { main } from './run.mjs';

await main(['--ratios', ...process.argv.slice(2)]);
