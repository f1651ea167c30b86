import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { nextTick } from 'vue';
import { createPinia, setActivePinia } from 'pinia';
import { useSceneEditStore } from './sceneEditStore';
import type { SceneNode } from './sceneTypes';
import { fixtureNode, memoryProject, sceneWith, type MemoryProject } from './testing/memoryProject';
import { sceneInstanceCache, urlCache, useSceneInstances } from './useSceneInstances';
import { UNIT_WAIT } from '../../tests/support/waits';

function instanceOf(path: string, id = `sce-${path}`): SceneNode {
  return fixtureNode('scene', id, { props: { scenePath: path, varValues: {}, overflow: 'visible' } });
}

let project: MemoryProject;

beforeEach(() => {
  setActivePinia(createPinia());
  sceneInstanceCache.clear();
  urlCache.clear();
  // A instances B, B instances C and a missing scene, D is broken.
  project = memoryProject({
    'A.kvsc': sceneWith([instanceOf('B.kvsc')]),
    'B.kvsc': sceneWith([fixtureNode('container', 'con-b', { children: [instanceOf('C.kvsc'), instanceOf('missing.kvsc')] })]),
    'C.kvsc': sceneWith([fixtureNode('nineslice', 'nin-c', { x: 10, y: 20, w: 300, h: 100, props: { src: 'img/c.png' } })]),
    'D.kvsc': { version: 1, root: 'not a node' },
    'img/c.png': 'bytes',
    'img/bg.png': 'bytes',
  });
});

afterEach(() => vi.restoreAllMocks());

describe('wouldCreateCycle', () => {
  it.each([
    ['a scene inside itself', 'A.kvsc', 'A.kvsc', true],
    ['A inside C, where A reaches C through B', 'A.kvsc', 'C.kvsc', true],
    ['A inside B, which A instances', 'A.kvsc', 'B.kvsc', true],
    ['C inside A: C instances nothing', 'C.kvsc', 'A.kvsc', false],
    ['a missing scene ends its branch', 'missing.kvsc', 'A.kvsc', false],
    ['a broken scene ends its branch', 'D.kvsc', 'A.kvsc', false],
  ])('%s', async (_name, candidate, host, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await useSceneInstances({ reader: project }).wouldCreateCycle(candidate, host)).toBe(expected);
  });

  it('visits each scene once, even through a cycle already in the files', async () => {
    project.files.set('C.kvsc', sceneWith([instanceOf('B.kvsc')]));
    expect(await useSceneInstances({ reader: project }).wouldCreateCycle('B.kvsc', 'E.kvsc')).toBe(false);
    expect(project.reads.filter((p) => p === 'B.kvsc')).toHaveLength(1);
  });
});

describe('loadSceneRootByPath', () => {
  it.each([
    ['an empty path', '', false],
    ['a missing file', 'missing.kvsc', false],
    ['a file that is not a scene', 'D.kvsc', true],
  ])('gives null for %s', async (_name, path, warns) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await useSceneInstances({ reader: project }).loadSceneRootByPath(path)).toBeNull();
    expect(warn.mock.calls.length > 0).toBe(warns);
  });

  it('gives null, not a rejection, when the read fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    project.readJson = () => Promise.reject(new Error('disk gone'));
    expect(await useSceneInstances({ reader: project }).loadSceneRootByPath('A.kvsc')).toBeNull();
    expect(warn).toHaveBeenCalledWith('useSceneInstances: could not read "A.kvsc":', expect.any(Error));
  });
});

describe('loadInstancePreview', () => {
  it('marks the path loading, then caches the migrated root and the scenes below it', async () => {
    const { loadInstancePreview } = useSceneInstances({ reader: project });
    const loading = loadInstancePreview('B.kvsc');
    expect(sceneInstanceCache.has('B.kvsc')).toBe(true);
    expect(sceneInstanceCache.get('B.kvsc')).toBeUndefined();
    await loading;
    await vi.waitFor(() => expect(sceneInstanceCache.get('C.kvsc')).toBeTruthy(), UNIT_WAIT);
    expect(sceneInstanceCache.get('C.kvsc')?.children[0]).toMatchObject({ type: 'image', scaleX: 1, props: { nineslice: true } });
    await vi.waitFor(() => expect(urlCache.get('img/c.png')).toBe('blob:img/c.png'), UNIT_WAIT);
    expect(sceneInstanceCache.get('missing.kvsc')).toBeNull();
  });

  it('reads a path once however many callers ask', async () => {
    const { loadInstancePreview } = useSceneInstances({ reader: project });
    await Promise.all([loadInstancePreview('C.kvsc'), loadInstancePreview('C.kvsc')]);
    await loadInstancePreview('C.kvsc');
    expect(project.reads.filter((p) => p === 'C.kvsc')).toHaveLength(1);
  });
});

describe('image URLs', () => {
  it('caches every image path the canvas draws, once per path', async () => {
    const root = fixtureNode('container', '__root__', {
      props: { bgImage: 'img/bg.png' },
      children: [
        fixtureNode('button', 'but-1', { props: { src: 'b/up.png', hoverSrc: 'b/hover.png', pressSrc: '' } }),
        fixtureNode('slider', 'sli-1', { props: { trackSrc: 's/t.png', handleSrc: 's/h.png', fillSrc: 's/f.png' } }),
        fixtureNode('checkbox', 'che-1', { props: { checkboxSrc: 'c/box.png', tickSrc: 'c/tick.png' } }),
        fixtureNode('particles', 'par-1', { props: { sprite: 'p/dot.png' } }),
        fixtureNode('container', 'con-1', { children: [fixtureNode('image', 'ima-1', { props: { src: 'b/up.png' } })] }),
        fixtureNode('video', 'vid-1', { props: { src: 'v/clip.mp4' } }),
      ],
    });
    for (const path of ['b/up.png', 'b/hover.png', 's/t.png', 's/h.png', 's/f.png', 'c/box.png', 'c/tick.png', 'p/dot.png']) {
      project.files.set(path, 'bytes');
    }
    const { resolveImageNodes } = useSceneInstances({ reader: project });
    await Promise.all([resolveImageNodes(root), resolveImageNodes(root)]);
    expect([...urlCache.keys()].sort()).toEqual(
      ['b/hover.png', 'b/up.png', 'c/box.png', 'c/tick.png', 'img/bg.png', 'p/dot.png', 's/f.png', 's/h.png', 's/t.png'],
    );
    expect(project.reads.filter((p) => p === 'b/up.png')).toHaveLength(1);
  });

  it('leaves a missing file out of the cache', async () => {
    await useSceneInstances({ reader: project }).cacheImageUrl('nope.png');
    expect(urlCache.has('nope.png')).toBe(false);
  });
});

describe('fitting instances', () => {
  it('sizes an instance to its scene content in px and marks the scene dirty', async () => {
    const store = useSceneEditStore();
    store.sceneRoot.children.push(instanceOf('C.kvsc'));
    const node = store.sceneRoot.children[0];
    node.wUnit = '%';
    await store.markSavedWhenCounted();
    await useSceneInstances({ reader: project }).fitInstanceToContent(node);
    await nextTick();
    expect([node.w, node.h, node.wUnit, node.hUnit]).toEqual([310, 120, 'px', 'px']);
    expect(useSceneEditStore().isDirty).toBe(true);
  });

  it.each([
    ['a scene that cannot be loaded', 'missing.kvsc', "[fitInstanceToContent] couldn't load sub-scene root"],
    ['a scene without content', 'empty.kvsc', '[fitInstanceToContent] no content extent found'],
  ])('leaves the node as it is for %s', async (_name, path, message) => {
    project.files.set('empty.kvsc', sceneWith([]));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const node = instanceOf(path);
    await useSceneInstances({ reader: project }).fitInstanceToContent(node);
    expect([node.w, node.h, node.wUnit]).toEqual([100, 100, undefined]);
    expect(warn).toHaveBeenCalledWith(message, path);
    expect(useSceneEditStore().isDirty).toBe(false);
  });

  it('refits every instance of a tree together', async () => {
    const root = fixtureNode('container', '__root__', {
      children: [instanceOf('C.kvsc', 'sce-1'), fixtureNode('container', 'con-1', { children: [instanceOf('C.kvsc', 'sce-2')] })],
    });
    await useSceneInstances({ reader: project }).refitSceneInstances(root);
    expect([root.children[0].w, root.children[1].children[0].h]).toEqual([310, 120]);
  });
});

describe('setNativeSize', () => {
  it('takes the natural size of the image file', async () => {
    project.files.set('img/photo.png', 'bytes');
    const imageSize = vi.fn(async () => ({ w: 640, h: 480 }));
    const node = fixtureNode('image', 'ima-1', { wUnit: '%', props: { src: 'img/photo.png' } });
    await useSceneInstances({ reader: project, imageSize }).setNativeSize(node);
    expect(imageSize).toHaveBeenCalledWith('blob:img/photo.png');
    expect([node.w, node.h, node.wUnit, node.hUnit]).toEqual([640, 480, 'px', 'px']);
  });

  it('leaves the node as it is when the image does not load', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    project.files.set('img/broken.png', 'bytes');
    const node = fixtureNode('image', 'ima-1', { props: { src: 'img/broken.png' } });
    await useSceneInstances({ reader: project, imageSize: async () => null }).setNativeSize(node);
    expect([node.w, node.h]).toEqual([100, 100]);
    expect(warn).toHaveBeenCalledWith(expect.stringMatching(/^useSceneInstances:/));
  });
});
