// The running previews of particle, 3D and Spine nodes, kept by node id across renders: an
// engine is made again only when its element or its configuration changes, so editing an
// unrelated field or moving the node leaves it running.
import { ParticleEngine } from '../../../runtime/managers/particleEngine.js';
import { Kv3dPlayer, type Kv3dNode } from '../../../runtime/managers/kv3dPlayer.js';
import { mountSpinePlayer } from '../../../runtime/managers/spinePlayerLoader.js';
import '@esotericsoftware/spine-player/dist/spine-player.css';
import type { SpinePlayer } from '@esotericsoftware/spine-player';
import { pathSegments, sceneProjectAccess } from '../sceneProjectAccess';

interface ParticlePreview { canvas: HTMLCanvasElement; json: string; engine: ParticleEngine }
interface Kv3dPreview { canvas: HTMLCanvasElement; path: string; player: Kv3dPlayer }

interface SpinePreviewEntry { container: HTMLElement; key: string; animation: string; loop: boolean; player: Promise<SpinePlayer | null> }

const particles = new Map<string, ParticlePreview>();
const players3d = new Map<string, Kv3dPreview>();
const spinePlayers = new Map<string, SpinePreviewEntry>();

export interface SpineShow {
  /** "skeleton path|atlas path". */
  key: string;
  skeletonUrl: string;
  atlasUrl: string;
  rawDataURIs: Record<string, string>;
  animation: string;
  loop: boolean;
  backgroundColor: string;
  /** Told the skeleton's animation names once it has loaded. */
  onAnimations: (names: string[]) => void;
}

/** Plays the Spine character in the container; the same container and files only take a new animation or loop. */
export function syncSpinePlayer(id: string, container: HTMLElement, show: SpineShow): void {
  const held = spinePlayers.get(id);
  if (held && held.container === container && held.key === show.key) {
    if (held.animation !== show.animation || held.loop !== show.loop) {
      held.animation = show.animation;
      held.loop = show.loop;
      void held.player.then((player) => {
        if (player && show.animation) player.setAnimation(show.animation, show.loop);
      });
    }
    return;
  }
  if (held) void held.player.then((player) => player?.dispose());
  const player = mountSpinePlayer(container, {
    skeletonUrl: show.skeletonUrl,
    atlasUrl: show.atlasUrl,
    rawDataURIs: show.rawDataURIs,
    ...(show.animation ? { animation: show.animation } : {}),
    ...(show.backgroundColor ? { backgroundColor: show.backgroundColor } : {}),
    loop: show.loop,
    success: (loaded: SpinePlayer) => show.onAnimations(loaded.skeleton?.data.animations.map((animation) => animation.name) ?? []),
  }).catch((error: unknown) => {
    console.warn(`livePreviews: the Spine character "${show.key}" did not load:`, error);
    return null;
  });
  spinePlayers.set(id, { container, key: show.key, animation: show.animation, loop: show.loop, player });
}

/** Runs the node's particle engine on the canvas; returns the engine in use. */
export function syncParticleEngine(id: string, canvas: HTMLCanvasElement, config: Record<string, unknown>): ParticleEngine | null {
  const json = JSON.stringify(config);
  const held = particles.get(id);
  if (held && held.canvas === canvas && held.json === json) return held.engine;
  held?.engine.stop();
  particles.delete(id);
  const context = canvas.getContext('2d');
  if (!context) return null;
  const engine = new ParticleEngine(context, config);
  particles.set(id, { canvas, json, engine });
  return engine;
}

export function particleEngineOf(id: string): ParticleEngine | null {
  return particles.get(id)?.engine ?? null;
}

/** Shows the 3D scene on the canvas; the same canvas and path only resize the player. */
export function syncKv3dPlayer(id: string, canvas: HTMLCanvasElement, path: string, root: Kv3dNode, width: number, height: number): void {
  const held = players3d.get(id);
  if (held && held.canvas === canvas && held.path === path) {
    held.player.resize(width, height);
    return;
  }
  held?.player.dispose();
  players3d.delete(id);
  try {
    const player = new Kv3dPlayer(canvas, {
      resolveAssetUrl: (model) => sceneProjectAccess().fileUrl(pathSegments(String(model))),
    });
    players3d.set(id, { canvas, path, player });
    player.resize(width, height);
    void player.mount(root).catch((error: unknown) => console.warn(`livePreviews: the 3D scene "${path}" did not mount:`, error));
  } catch (error) {
    // No WebGL here: the node keeps its empty canvas.
    console.warn('livePreviews: no 3D preview:', error);
  }
}

/** Stops what ran on an element that has left the page. */
export function releasePreviews(id: string, element: Element | null): void {
  const particle = particles.get(id);
  if (particle && (element === null || particle.canvas === element)) {
    particle.engine.stop();
    particles.delete(id);
  }
  const player = players3d.get(id);
  if (player && (element === null || player.canvas === element)) {
    player.player.dispose();
    players3d.delete(id);
  }
  const spine = spinePlayers.get(id);
  if (spine && (element === null || spine.container === element)) {
    void spine.player.then((loaded) => loaded?.dispose());
    spinePlayers.delete(id);
  }
}
