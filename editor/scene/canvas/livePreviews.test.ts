import { describe, expect, it, vi } from 'vitest';
import { particleEngineOf, releasePreviews, syncParticleEngine } from './livePreviews';

function fakeCanvas(): HTMLCanvasElement {
  const canvas = { width: 100, height: 100 } as HTMLCanvasElement;
  const context = {
    canvas, clearRect: vi.fn(), beginPath: vi.fn(), arc: vi.fn(), fill: vi.fn(), save: vi.fn(), restore: vi.fn(),
    translate: vi.fn(), rotate: vi.fn(), drawImage: vi.fn(), fillStyle: '', globalAlpha: 1, globalCompositeOperation: 'source-over',
  };
  canvas.getContext = (() => context) as unknown as HTMLCanvasElement['getContext'];
  return canvas;
}

describe('the particle previews of the canvas', () => {
  it('keeps a node\'s engine while its canvas and settings stay, and starts a new one when either changes', () => {
    const canvas = fakeCanvas();
    const first = syncParticleEngine('spark', canvas, { emissionRate: 20, autoplay: false });
    // Moving the node changes no emitter setting: the same engine runs on.
    expect(syncParticleEngine('spark', canvas, { emissionRate: 20, autoplay: false })).toBe(first);
    const stop = vi.spyOn(first!, 'stop');
    const second = syncParticleEngine('spark', canvas, { emissionRate: 40, autoplay: false });
    expect(second).not.toBe(first);
    expect(stop).toHaveBeenCalled();
    const third = syncParticleEngine('spark', fakeCanvas(), { emissionRate: 40, autoplay: false });
    expect(third).not.toBe(second);
    releasePreviews('spark', canvas);
    expect(particleEngineOf('spark')).toBe(third);
    releasePreviews('spark', null);
    expect(particleEngineOf('spark')).toBeNull();
  });
});
