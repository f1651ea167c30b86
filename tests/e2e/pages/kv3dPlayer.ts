// Test page: mounts the game's 3D player on a small canvas and reads back what it drew.
import { Kv3dPlayer, type Kv3dNode } from '../../../runtime/managers/kv3dPlayer.js';

type Rgba = [number, number, number, number];

declare global {
  interface Window {
    kv3dTest: {
      /** Mounts `root` on a size x size canvas and reads the corner and centre pixels after one frame. */
      render(root: Kv3dNode, size: number): Promise<{ corner: Rgba; centre: Rgba }>;
      /** Makes every canvas refuse WebGL, as a page without a GPU does. */
      refuseWebgl(): void;
    };
  }
}

window.kv3dTest = {
  async render(root, size) {
    const canvas = document.createElement('canvas');
    canvas.style.width = `${size}px`;
    canvas.style.height = `${size}px`;
    document.body.append(canvas);
    const player = new Kv3dPlayer(canvas);
    await player.mount(root);
    // Read in the same task as a render: the drawing buffer is not kept between frames.
    player.renderer?.render(player.scene, player.camera);
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d')!;
    context.drawImage(canvas, 0, 0);
    const pixel = (x: number, y: number) => Array.from(context.getImageData(x, y, 1, 1).data) as Rgba;
    const result = { corner: pixel(1, 1), centre: pixel(Math.floor(canvas.width / 2), Math.floor(canvas.height / 2)) };
    player.dispose();
    return result;
  },
  refuseWebgl() {
    const original = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, kind: string, ...rest: unknown[]) {
      if (kind.startsWith('webgl')) return null;
      return (original as (...args: unknown[]) => RenderingContext | null).call(this, kind, ...rest);
    } as typeof HTMLCanvasElement.prototype.getContext;
  },
};
