// The fontconfig file the browser and desktop tests run under shows them exactly the font files
// of the font packages scripts/setup installs, whatever else the machine has installed, so a
// test that reads pixels sees what it sees on a fresh machine.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const repository = fileURLToPath(new URL('../../', import.meta.url));
const FONTCONFIG_FILE = `${repository}tests/fontconfig/fonts.conf`;

const setupFontPackages = readFileSync(`${repository}scripts/setup`, 'utf8').match(/\bfonts-[a-z0-9-]+/g) ?? [];

/** Runs a program the tests need; a missing one fails with its name rather than passing. */
function run(program: string, args: string[], env: NodeJS.ProcessEnv = process.env): string {
  try {
    return execFileSync(program, args, { encoding: 'utf8', env });
  } catch (error) {
    throw new Error(`testFontconfig: ${program} failed (scripts/setup installs it): ${String(error)}`, { cause: error });
  }
}

describe('the tests\' fontconfig', () => {
  it('lists exactly the font files of the font packages scripts/setup installs', () => {
    expect(setupFontPackages.length).toBeGreaterThan(0);
    const packaged = setupFontPackages
      .flatMap((name) => run('dpkg', ['-L', name]).split('\n'))
      .filter((path) => /\.(ttf|ttc|otf)$/.test(path));
    const listed = run('fc-list', ['--format', '%{file}\n'], { ...process.env, FONTCONFIG_FILE }).split('\n').filter(Boolean);
    expect([...new Set(listed)].sort()).toEqual([...new Set(packaged)].sort());
  });

  it.each([
    ['sans-serif', 'DejaVu Sans'],
    ['monospace', 'DejaVu Sans Mono'],
    ['serif', 'DejaVu Serif'],
    ['Arial', 'DejaVu Sans'],
    [':lang=ja', 'WenQuanYi Zen Hei'],
  ])('answers %s with %s', (pattern, family) => {
    expect(run('fc-match', ['--format', '%{family[0]}', pattern], { ...process.env, FONTCONFIG_FILE })).toBe(family);
  });
});
