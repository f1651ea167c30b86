import { describe, expect, it } from 'vitest';
import { BUILD_TARGETS } from '../buildTypes';
import { buildZipName, initialTargetId, logAsText, logTime } from './buildLogFormat';
import { detectOs } from '../../platform/detectOs';

describe('build window texts', () => {
  it('writes the log in the copied form, one line per entry with its icon', () => {
    const at = (h: number, m: number, s: number) => new Date(2026, 0, 2, h, m, s).getTime();
    const text = logAsText([
      { level: 'step', message: '── Initialising build ──', time: at(9, 5, 30) },
      { level: 'info', message: 'Target:  html-basic', time: at(9, 5, 30) },
      { level: 'warn', message: 'Could not read a.png, skipping', time: at(9, 5, 31) },
      { level: 'error', message: 'Build failed: x', time: at(10, 0, 0) },
      { level: 'success', message: 'Build complete - 2.0 KB', time: at(23, 59, 59) },
    ]);
    expect(text).toBe([
      '[09:05:30] ── ── Initialising build ──',
      '[09:05:30]   Target:  html-basic',
      '[09:05:31] ! Could not read a.png, skipping',
      '[10:00:00] ✗ Build failed: x',
      '[23:59:59] ✓ Build complete - 2.0 KB',
    ].join('\n'));
    expect(logTime(at(0, 0, 7))).toBe('00:00:07');
  });

  it('names the zip after the project, falling back to "project"', () => {
    expect(buildZipName('My Game')).toBe('My Game_build.zip');
    expect(buildZipName('')).toBe('project_build.zip');
  });

  it.each([
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_4) AppleWebKit/605.1.15', 'standalone-mac'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) Chrome/131.0', 'html-basic'],
    ['Mozilla/5.0 (X11; Linux x86_64) Chrome/131.0', 'html-basic'],
  ])('preselects the target for %s', (agent, target) => {
    expect(initialTargetId(BUILD_TARGETS, detectOs(agent))).toBe(target);
  });
});
