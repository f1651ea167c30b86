// The node editor's markup highlighting: the spans of a text and the classes they get.
import { RangeSetBuilder } from '@codemirror/state';
import { Decoration, ViewPlugin, type DecorationSet, type EditorView, type ViewUpdate } from '@codemirror/view';

export interface MarkSpan { from: number; to: number; cls: string }

interface Found { from: number; to: number; marks: MarkSpan[]; blocking: boolean }

const RULES: { pattern: RegExp; marks: (match: RegExpExecArray, at: number) => MarkSpan[]; blocking?: boolean; escape?: boolean }[] = [
  { pattern: /\/\*[\s\S]*?\*\//g, blocking: true, marks: (m, at) => [{ from: at, to: at + m[0].length, cls: 'rv-comment' }] },
  {
    pattern: /\{\s*(\$\w+)\s*\}/g, blocking: true,
    marks: (m, at) => {
      const name = at + m[0].indexOf(m[1]);
      return [
        { from: at, to: at + 1, cls: 'rv-logic' },
        { from: name, to: name + m[1].length, cls: 'rv-variable' },
        { from: at + m[0].length - 1, to: at + m[0].length, cls: 'rv-logic' },
      ];
    },
  },
  {
    pattern: /(<\/?[A-Za-z][A-Za-z0-9]*)([^>]*)>/g,
    marks: (m, at) => {
      const spans: MarkSpan[] = [{ from: at, to: at + m[1].length, cls: 'rv-tag-bracket' }];
      if (m[2] !== '') spans.push({ from: at + m[1].length, to: at + m[1].length + m[2].length, cls: 'rv-tag-attr' });
      spans.push({ from: at + m[0].length - 1, to: at + m[0].length, cls: 'rv-tag-bracket' });
      return spans;
    },
  },
  {
    pattern: /\[([A-Za-z]+)(\([^)]*\))?\]/g,
    marks: (m, at) => {
      const spans: MarkSpan[] = [{ from: at, to: at + 1, cls: 'rv-action-bracket' }, { from: at + 1, to: at + 1 + m[1].length, cls: 'rv-action-name' }];
      if (m[2]) spans.push({ from: at + 1 + m[1].length, to: at + 1 + m[1].length + m[2].length, cls: 'rv-action-args' });
      spans.push({ from: at + m[0].length - 1, to: at + m[0].length, cls: 'rv-action-bracket' });
      return spans;
    },
  },
  { pattern: /\$\w+/g, marks: (m, at) => [{ from: at, to: at + m[0].length, cls: 'rv-variable' }] },
  { pattern: /\{(?:set|for|if|log|print)\s*\([^)]*\)/g, marks: (m, at) => [{ from: at, to: at + m[0].length, cls: 'rv-logic' }] },
  { pattern: /\}\s*else\s*\{/g, marks: (m, at) => [{ from: at, to: at + m[0].length, cls: 'rv-logic' }] },
  { pattern: /\}/g, marks: (m, at) => [{ from: at, to: at + 1, cls: 'rv-logic' }] },
  { pattern: /`\n/g, escape: true, marks: (m, at) => [{ from: at, to: at + 1, cls: 'rv-escape' }] },
];

/** The marks of a text, in order of their start; spans overlapping a comment or variable block are skipped. */
export function markupSpans(text: string, offset = 0): MarkSpan[] {
  const found: Found[] = [];
  const taken: Found[] = [];
  for (const rule of RULES) {
    rule.pattern.lastIndex = 0;
    for (let match = rule.pattern.exec(text); match; match = rule.pattern.exec(text)) {
      if (match[0] === '') {
        rule.pattern.lastIndex += 1;
        continue;
      }
      const from = match.index;
      const to = from + match[0].length;
      const overlaps = !rule.escape && taken.some((block) => from < block.to && block.from < to);
      if (overlaps) continue;
      const entry = { from, to, marks: rule.marks(match, from), blocking: rule.blocking === true };
      found.push(entry);
      if (entry.blocking) taken.push(entry);
    }
  }
  // Within one place a mark may be claimed twice (a "}" of a block and the lone "}" rule): the first wins.
  const marks: MarkSpan[] = [];
  const claimed = new Set<number>();
  for (const span of found.flatMap((entry) => entry.marks).sort((a, b) => a.from - b.from || a.to - b.to)) {
    if (claimed.has(span.from) && span.to - span.from === 1) continue;
    marks.push({ from: span.from + offset, to: span.to + offset, cls: span.cls });
    if (span.to - span.from === 1) claimed.add(span.from);
  }
  return marks;
}

function decorate(view: EditorView): DecorationSet {
  const builder = new RangeSetBuilder<Decoration>();
  for (const { from, to } of view.visibleRanges) {
    let last = -1;
    for (const span of markupSpans(view.state.sliceDoc(from, to), from)) {
      if (span.from < last) continue;
      builder.add(span.from, span.to, Decoration.mark({ class: span.cls }));
      last = span.to;
    }
  }
  return builder.finish();
}

export const markupHighlighter = ViewPlugin.fromClass(class {
  decorations: DecorationSet;
  constructor(view: EditorView) {
    this.decorations = decorate(view);
  }
  update(update: ViewUpdate): void {
    if (update.docChanged || update.viewportChanged) this.decorations = decorate(update.view);
  }
}, { decorations: (plugin) => plugin.decorations });
