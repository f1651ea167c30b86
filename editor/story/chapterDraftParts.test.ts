import { describe, expect, it } from 'vitest';
import { reactive, toRaw } from 'vue';
import { chapterDraftParts } from './chapterDraftParts';
import type { Chapter } from './model';

const chapterOf = (count: number): Chapter => ({
  id: 'c', name: 'Chapter', groups: [], tags: [],
  nodes: Array.from({ length: count }, (_, index) => ({ id: `n${index}`, x: index, y: 0, content: `Text ${index}`, connections: [], brokenLinks: [] })),
});

describe('the parts of a chapter\'s draft', () => {
  it('are its own members and one part per node, each node built again only once it changed', () => {
    const split = chapterDraftParts();
    const chapter = reactive(chapterOf(3));
    const first = split.parts(toRaw(chapter));
    expect(JSON.parse(first.text)).toEqual({ id: 'c', name: 'Chapter', nodes: 0, groups: [], tags: [] });
    expect(first.parts?.map((part) => [part.id, JSON.parse(part.text)])).toEqual(toRaw(chapter).nodes.map((node) => [node.id, node]));

    chapter.nodes[1].content = 'Edited';
    const second = split.parts(toRaw(chapter));
    expect(second.parts?.[0]).toBe(first.parts?.[0]);
    expect(second.parts?.[2]).toBe(first.parts?.[2]);
    expect(JSON.parse(second.parts?.[1].text ?? '')).toMatchObject({ content: 'Edited' });
  });

  it('keep a chapter whose nodes are not a list of records whole', () => {
    const odd = { ...chapterOf(0), nodes: 'none' } as unknown as Chapter;
    expect(chapterDraftParts().parts(odd)).toEqual({ id: undefined, text: JSON.stringify(odd), parts: null });
  });
});
