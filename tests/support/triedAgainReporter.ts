import type { Reporter, TestCase } from 'vitest/node';

/**
 * Names, at the end of the run, every test that failed and then passed when tried again: it
 * passed, but only on a second try, and is to be mended rather than left to pass by luck.
 */
export default class TriedAgainReporter implements Reporter {
  private readonly triedAgain: string[] = [];

  onTestCaseResult(testCase: TestCase): void {
    const diagnostic = testCase.diagnostic();
    if (testCase.result().state === 'passed' && diagnostic && diagnostic.retryCount > 0) {
      this.triedAgain.push(`${testCase.module.relativeModuleId} > ${testCase.fullName}`);
    }
  }

  onTestRunEnd(): void {
    if (this.triedAgain.length === 0) return;
    console.log(`\nPassed only when tried again (${this.triedAgain.length}):`);
    for (const name of this.triedAgain) console.log(`  tried again: ${name}`);
  }
}
