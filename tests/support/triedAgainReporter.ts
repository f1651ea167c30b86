import type { Reporter, TestCase } from 'vitest/node';

/**
 * Names, at the end of the run, every test that failed and then passed when tried again, with
 * what failed the first time: it passed, but only on a second try, and is to be mended rather
 * than left to pass by luck.
 */
export default class TriedAgainReporter implements Reporter {
  private readonly triedAgain: string[] = [];

  onTestCaseResult(testCase: TestCase): void {
    const result = testCase.result();
    const diagnostic = testCase.diagnostic();
    if (result.state !== 'passed' || !diagnostic || diagnostic.retryCount === 0) return;
    // A test that passed when tried again still carries the errors of its failed tries.
    const error = result.errors?.[0];
    const failure = error ? (error.stack ?? error.message).split('\n').slice(0, 6).join('\n') : '';
    this.triedAgain.push(`${testCase.module.relativeModuleId} > ${testCase.fullName}\n${failure.replace(/^/gm, '    ')}`);
  }

  onTestRunEnd(): void {
    if (this.triedAgain.length === 0) return;
    console.log(`\nPassed only when tried again (${this.triedAgain.length}):`);
    for (const entry of this.triedAgain) console.log(`  tried again: ${entry}`);
  }
}
