import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as THREE from 'three';
import { Kv3dPlayer, type Kv3dNode, type Kv3dRendererLike } from './kv3dPlayer.js';

function standInRenderer(): Kv3dRendererLike & { sizes: Array<[number, number]>; frames: number } {
  const renderer = {
    sizes: [] as Array<[number, number]>, frames: 0,
    setSize(width: number, height: number) { renderer.sizes.push([width, height]); },
    render() { renderer.frames++; },
    dispose: vi.fn(),
  };
  return renderer;
}

const canvas = () => ({ clientWidth: 320, clientHeight: 200, width: 300, height: 150 }) as unknown as HTMLCanvasElement;
const node = (type: string, extra: Partial<Kv3dNode> = {}): Kv3dNode => ({ type, props: {}, children: [], ...extra });
const root = (children: Kv3dNode[], props: Record<string, unknown> = {}): Kv3dNode => node('group', { id: '__root__', props, children });

function modelLoader() {
  const graph = new THREE.Group();
  graph.add(new THREE.Mesh(new THREE.BoxGeometry(), new THREE.MeshStandardMaterial()));
  let release: () => void = () => {};
  const gate = new Promise<void>((resolve) => { release = resolve; });
  const loader = { urls: [] as string[], loadAsync: vi.fn(async (url: string) => { loader.urls.push(url); await gate; return { scene: graph }; }) };
  return { loader, graph, release: () => release() };
}

function player(options: ConstructorParameters<typeof Kv3dPlayer>[1] = {}) {
  return new Kv3dPlayer(canvas(), { createRenderer: standInRenderer, ...options });
}

beforeEach(() => {
  vi.stubGlobal('requestAnimationFrame', vi.fn(() => 1));
  vi.stubGlobal('cancelAnimationFrame', vi.fn());
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('the 3D player', () => {
  it('takes the environment with its defaults', async () => {
    const linear = player();
    await linear.mount(root([], { fogEnabled: true, fogType: 'linear' }));
    expect(linear.scene.fog).toMatchObject({ near: 1, far: 50 });
    expect((linear.scene.background as THREE.Color).getHexString()).toBe('1a1a1a');
    expect(linear.ambientLight.color.getHexString()).toBe('404040');

    const clear = player();
    await clear.mount(root([], { clearFlag: 'transparent', fogEnabled: true, fogType: 'exponential' }));
    expect(clear.scene.background).toBeNull();
    expect(clear.scene.fog).toBeInstanceOf(THREE.FogExp2);
    expect((clear.scene.fog as THREE.FogExp2).density).toBe(0.05);
  });

  it.each([
    ['the marked camera', [node('camera', { x: 1 }), node('camera', { x: 2, props: { isDefault: true, fov: 30 } })], 2, 30],
    ['the first camera depth-first', [node('group', { children: [node('camera', { x: 3 })] }), node('camera', { x: 4 })], 3, 50],
    ['a camera inside a moved group', [node('group', { x: 10, children: [node('camera', { x: 1, props: { isDefault: true } })] })], 11, 50],
  ])('renders from %s', async (_name, children, x, fov) => {
    const p = player();
    await p.mount(root(children));
    expect(p.camera.position.x).toBeCloseTo(x);
    expect(p.camera.fov).toBe(fov);
  });

  it('keeps its own camera without camera nodes and draws a unit cube for an unknown shape', async () => {
    const p = player();
    await p.mount(root([node('mesh', { props: { shape: 'torus' } })]));
    expect(p.camera.position.toArray()).toEqual([6, 5, 8]);
    const mesh = p.scene.children[1].children[0] as THREE.Mesh;
    expect((mesh.geometry as THREE.BoxGeometry).parameters).toMatchObject({ width: 1, height: 1, depth: 1 });
    expect(mesh.castShadow && mesh.receiveShadow).toBe(true);
  });

  it('loads each model once and hands every mesh its own copy', async () => {
    const { loader, graph, release } = modelLoader();
    const p = player({ loader, resolveAssetUrl: (path) => `blob:${path}` });
    const mounted = p.mount(root([
      node('mesh', { props: { shape: 'model', modelPath: 'assets/models/a.glb' } }),
      node('mesh', { props: { shape: 'model', modelPath: 'assets/models/a.glb' } }),
      node('mesh', { props: { shape: 'model', modelPath: '' } }),
    ]));
    release();
    await mounted;
    expect(loader.urls).toEqual(['blob:assets/models/a.glb']);
    const [first, second] = [p.scene.children[1].children[0], p.scene.children[2].children[0]];
    expect(first).not.toBe(second);
    expect(first).not.toBe(graph);
    expect((first.children[0] as THREE.Mesh).geometry).toBe((graph.children[0] as THREE.Mesh).geometry);
    expect(p.scene.children[3].children).toEqual([]);
  });

  it('adds nothing for a model that loads after dispose, and logs a failed load', async () => {
    const { loader, release } = modelLoader();
    const p = player({ loader });
    const mounted = p.mount(root([node('mesh', { props: { shape: 'model', modelPath: 'a.glb' } })]));
    p.dispose();
    release();
    await mounted;
    expect(p.scene.children[1].children).toEqual([]);

    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const failing = player({ loader: { loadAsync: () => Promise.reject(new Error('404')) } });
    await failing.mount(root([node('mesh', { props: { shape: 'model', modelPath: 'gone.glb' } })]));
    expect(warn).toHaveBeenCalledWith('Kv3dPlayer: failed to load model "gone.glb"', expect.any(Error));
  });

  it('sizes from the canvas, counts a zero height as one and stops after dispose', async () => {
    const renderer = standInRenderer();
    const p = player({ createRenderer: () => renderer });
    await p.mount(root([]));
    expect(renderer.sizes).toEqual([[320, 200]]);
    p.resize(300, 0);
    expect(p.camera.aspect).toBe(300);
    p.dispose();
    p.resize(10, 10);
    expect(renderer.sizes).toHaveLength(2);
    expect(renderer.dispose).toHaveBeenCalledOnce();
    await p.mount(root([node('mesh')]));
    expect(p.scene.children).toHaveLength(1);
  });

  it('plays on without WebGL: one warning, mount resolves, nothing else happens', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const p = new Kv3dPlayer(canvas(), { createRenderer: () => { throw new Error('no WebGL'); } });
    await expect(p.mount(root([node('mesh')]))).resolves.toBeUndefined();
    p.resize(100, 100);
    p.dispose();
    expect(warn).toHaveBeenCalledOnce();
    expect(requestAnimationFrame).not.toHaveBeenCalled();
  });
});
