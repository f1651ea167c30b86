// Icons come from the SVG set in iconTable.ts. An emoji or symbol character standing in for an
// icon draws as an empty box wherever no emoji font is installed, so none may appear in the
// editor's components, tables or texts, apart from the few signs that are part of a fixed text.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const ROOT = join(__dirname, '../../..');
const EDITOR = join(ROOT, 'editor');

// Pictographs, arrows, technical and geometric symbols, dingbats, mathematical operators and the
// styled mathematical letters: the blocks whose characters were used as icons.
const ICON_LIKE = /[\p{Extended_Pictographic}\u{2190}-\u{21FF}\u{2200}-\u{22FF}\u{2300}-\u{23FF}\u{2460}-\u{24FF}\u{25A0}-\u{27BF}\u{27F0}-\u{27FF}\u{2900}-\u{2BFF}\u{1D400}-\u{1D7FF}]|\u{FE0F}/gu;

interface FixedSign { sign: string; text: string; files?: readonly string[] }

/** Signs that belong to fixed texts of the editor; `files` limits a sign to where its text lives. */
const FIXED_SIGNS: readonly FixedSign[] = [
  { sign: '✕', text: 'the " ✕ " remove buttons and the "✕" clear and close buttons' },
  { sign: '−', text: 'the " − " zoom-out and step-down buttons' },
  { sign: '→', text: 'the "→" separator of start and end values, the build log\'s "<name> → …" lines, completion details and messages' },
  { sign: '✓', text: 'the build log\'s success icon and "… ✓" lines, and "✓ Installed"', files: ['editor/build/pipeline/buildGame.ts', 'editor/build/panel/buildLogFormat.ts', 'editor/shell/locales/*/fontsManager.ts'] },
  { sign: '✗', text: 'the build log\'s error icon', files: ['editor/build/panel/buildLogFormat.ts'] },
  { sign: '⚡', text: 'the canvas badge "⚡" of a button that runs an action', files: ['editor/scene/canvas/canvasNodeStyle.ts'] },
  { sign: '✦', text: '"✦ animations injected"', files: ['editor/shell/locales/*/stylesManager.ts'] },
  { sign: '↺', text: 'the " ↺ " restart-animations button', files: ['editor/scene/inspector/sceneInspectorPanel.vue'] },
  { sign: '●', text: 'the unsaved-changes dot "●"', files: ['editor/shell/viewers/textViewer.vue'] },
  { sign: '⊙', text: 'the " ⊙ " reset-zoom button', files: ['editor/story/graph/chapterGraph.vue'] },
  { sign: '⋮', text: 'the drag handle "⋮⋮⋮"', files: ['editor/scene/inspector/animationRulePicker.vue'] },
  { sign: '∞', text: 'the " ∞ " infinite-repeat toggle', files: ['editor/scene/inspector/animationRulePicker.vue'] },
  { sign: '≈', text: 'the completion details "≈ 3.14159" of the Math constants', files: ['editor/scene/script/completionTables.ts'] },
];

function* sourceFiles(folder: string): Generator<string> {
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) yield* sourceFiles(path);
    else if (/\.(vue|ts)$/.test(name) && !name.endsWith('.test.ts')) yield path;
  }
}

/** Where a file's signs are allowed: locale tables count as one file per table name. */
const listedAs = (path: string) => relative(ROOT, path).split('\\').join('/').replace(/\/locales\/[a-z]+\//, '/locales/*/');

/** Each icon-like sign in a text that no fixed text explains, with the place it stands. */
function strayIconSigns(fileName: string, source: string): string[] {
  const found: string[] = [];
  source.split('\n').forEach((line, index) => {
    for (const sign of line.match(ICON_LIKE) ?? []) {
      const fixed = FIXED_SIGNS.find((entry) => entry.sign === sign);
      if (fixed && (!fixed.files || fixed.files.includes(fileName))) continue;
      found.push(`${fileName}:${index + 1} U+${sign.codePointAt(0)!.toString(16).toUpperCase()} ${sign}`);
    }
  });
  return found;
}

describe('icon signs', () => {
  it('finds emoji and symbols used as icons, and lets the fixed texts through only where they live', () => {
    expect(strayIconSigns('editor/x.vue', '<button>🔗</button> <span>⧉</span> ⏸ ◐ ⤓ 𝑥 ☰')).toHaveLength(7);
    expect(strayIconSigns('editor/x.vue', '<button title="Remove"> ✕ </button> 5 → 6 −')).toEqual([]);
    expect(strayIconSigns('editor/x.vue', "face: '⚡'")).toEqual(['editor/x.vue:1 U+26A1 ⚡']);
    expect(strayIconSigns('editor/scene/canvas/canvasNodeStyle.ts', 'return `⚡ ${target}`;')).toEqual([]);
    expect(strayIconSigns('editor/x.vue', 'Ä é ß 日本語 中文 × · … – ‹ ›')).toEqual([]);
  });

  it('no component, table or text of the editor draws an icon with a character', () => {
    const stray = [...sourceFiles(EDITOR)].flatMap((path) => strayIconSigns(listedAs(path), readFileSync(path, 'utf8')));
    expect(stray).toEqual([]);
  });

  it('every listed fixed sign is still in use where it is listed', () => {
    const sources = new Map([...sourceFiles(EDITOR)].map((path) => [listedAs(path), readFileSync(path, 'utf8')]));
    const unused = FIXED_SIGNS.flatMap((entry) => (entry.files ?? []).filter((file) => !sources.get(file)?.includes(entry.sign)).map((file) => `${entry.sign} ${file}`));
    expect(unused).toEqual([]);
  });
});
