import { describe, expect, it } from 'vitest';
import { errorRange, scriptDiagnostics } from './scriptLint';

describe('scene script lint', () => {
  it('reports nothing for a well-formed script or one of comments only', () => {
    expect(scriptDiagnostics('onStart(){\n  log(1);\n},\nasync onTap(e) {},')).toEqual([]);
    expect(scriptDiagnostics('// only a note\n/* and another */')).toEqual([]);
  });

  it('marks a stray closing brace inside the text, never in the wrapper', () => {
    const text = 'onStart(){\n},\n}\nonExit(){},';
    const [diagnostic] = scriptDiagnostics(text);
    expect(diagnostic.severity).toBe('error');
    expect(diagnostic.message).not.toBe('');
    expect(diagnostic.from).toBeGreaterThanOrEqual(0);
    expect(diagnostic.to).toBeLessThanOrEqual(text.length);
    expect(diagnostic.from).toBeLessThan(diagnostic.to);
    // Not before the stray brace: the parser notices it there or at the next member.
    expect(diagnostic.from).toBeGreaterThanOrEqual(text.indexOf('\n}') + 1);
  });

  it('marks the first line when the error lies at or after the end, as an unclosed method', () => {
    const text = 'onStart(){\n  log(1);';
    expect(scriptDiagnostics(text).map(({ from, to }) => ({ from, to }))).toEqual([{ from: 0, to: 'onStart(){'.length }]);
    expect(errorRange('x')).toEqual({ from: 0, to: 1 });
  });
});
