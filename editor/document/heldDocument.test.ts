import { describe, expect, it } from 'vitest';
import { effectScope, nextTick } from 'vue';
import { useHeldDocument } from './heldDocument';

interface Node { id: string; x: number; children: Node[] }
const tree = (...children: Node[]): Node => ({ id: 'root', x: 0, children });
const leaf = (id: string): Node => ({ id, x: 0, children: [] });

function held() {
  let made: ReturnType<typeof useHeldDocument<Node, { name: string }>> | undefined;
  effectScope().run(() => {
    made = useHeldDocument<Node, { name: string }>({ createRoot: () => tree(), emptyMeta: () => ({ name: '' }), projectId: () => 'p' });
  });
  return made!;
}

describe('a held document', () => {
  it.each<[string, (doc: ReturnType<typeof held>) => void, boolean]>([
    ['a field of a node changed in place', (doc) => { doc.sceneRoot.value.x = 5; }, true],
    ['a node added deep in the tree', (doc) => { doc.sceneRoot.value.children.push(leaf('a')); }, true],
    ['a file field changed', (doc) => { doc.fileMeta.value.name = 'Menu'; }, true],
    // A restore of the kept draft puts the document back whole: that is no edit of it.
    ['the tree and the file fields replaced whole', (doc) => {
      doc.sceneRoot.value = tree(leaf('kept'));
      doc.fileMeta.value = { name: 'Kept' };
    }, false],
    ['the tree replaced whole', (doc) => { doc.sceneRoot.value = tree(leaf('kept')); }, false],
  ])('tells whether %s is an edit', async (_name, change, edited) => {
    const doc = held();
    change(doc);
    await nextTick();
    expect(doc.isDirty.value).toBe(edited);
  });

  it('counts a burst of changes in one tick once, and is clean again once marked saved', async () => {
    const doc = held();
    doc.sceneRoot.value = tree(leaf('a'), leaf('b'));
    await nextTick();
    const before = doc.revision.value;
    doc.sceneRoot.value.children[0].x = 1;
    doc.sceneRoot.value.children[1].x = 2;
    doc.fileMeta.value.name = 'b';
    await nextTick();
    expect(doc.revision.value).toBe(before + 1);
    doc.sceneRoot.value.children[0].x = 3;
    await doc.markSavedWhenCounted();
    expect(doc.isDirty.value).toBe(false);
  });

  // An instance sized to its scene, the tree emptied and filled in place: the loading itself.
  it('counts nothing that changes while the document is read in, and counts what comes after', async () => {
    const doc = held();
    await doc.whileLoading(async () => {
      doc.sceneRoot.value.children.push(leaf('a'));
      await Promise.resolve();
      doc.fileMeta.value.name = 'Menu';
      await nextTick();
      doc.sceneRoot.value.children[0].x = 4;
    });
    expect(doc.revision.value).toBe(0);
    expect(doc.isDirty.value).toBe(false);
    doc.sceneRoot.value.children[0].x = 5;
    await nextTick();
    expect(doc.isDirty.value).toBe(true);
  });

  it('stays quiet until the last of two overlapping loads has ended', async () => {
    const doc = held();
    let endFirst = (): void => undefined;
    const first = doc.whileLoading(() => new Promise<void>((resolve) => { endFirst = resolve; }));
    await doc.whileLoading(async () => { doc.sceneRoot.value.x = 1; });
    doc.sceneRoot.value.x = 2;
    await nextTick();
    expect(doc.isDirty.value).toBe(false);
    endFirst();
    await first;
    doc.sceneRoot.value.x = 3;
    await nextTick();
    expect(doc.isDirty.value).toBe(true);
  });

  it('refuses a save into another file, project or over a file it could not read', () => {
    const doc = held();
    doc.editingScenePath.value = ['a.kvsc'];
    doc.editingProjectId.value = 'p';
    expect(doc.saveRefusal(['a.kvsc'], 'scene')).toBeNull();
    expect(doc.saveRefusal(['b.kvsc'], 'scene')).toBe('the scene being edited is not "b.kvsc"');
    doc.editingProjectId.value = 'q';
    expect(doc.saveRefusal(['a.kvsc'], 'scene')).toBe('the scene being edited belongs to another project');
    doc.editingProjectId.value = 'p';
    doc.loadError.value = 'denied';
    expect(doc.saveRefusal(['a.kvsc'], 'scene')).toMatch(/could not be read when it was opened \(denied\)/);
    expect(doc.holdsScene(['a.kvsc'])).toBe(false);
  });

  it('writes over a file it could not read once the author chose to replace it', () => {
    const doc = held();
    doc.editingScenePath.value = ['a.kvsc'];
    doc.editingProjectId.value = 'p';
    doc.loadError.value = 'denied';
    doc.replaceUnreadable();
    expect([doc.saveRefusal(['a.kvsc'], 'scene'), doc.holdsScene(['a.kvsc'])]).toEqual([null, true]);
  });
});
