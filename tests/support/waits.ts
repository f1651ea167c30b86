// How long a test waits for what a machine busy with the rest of the test run takes to do. A
// passing wait returns as soon as its condition holds, so only a failing one waits this long.

/** A browser test page's actions, waits and polls: tens of seconds beside the host's compilers. */
export const PAGE_WAIT_MS = 60000;

/** The options of a unit test's `vi.waitFor`, whose own limit (1 s) a loaded machine overruns. */
export const UNIT_WAIT = { timeout: 20000 };
