import { readFileSync } from 'node:fs';
import { beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { useTestPages } from './support/testPage';
import { toneWav } from '../support/wav';

interface ViewersTest {
  events: string[];
  createProject(name: string): Promise<void>;
  write(path: string[], content: string | number[]): Promise<void>;
  readBytes(path: string[]): Promise<number[] | null>;
  show(path: string[], asText?: boolean): void;
  windowCount(): number;
  handle(): { save(): Promise<void>; beforeClose(): Promise<boolean>; isDirty?(): boolean } | null;
  resize(width: number, height: number): void;
}
type ViewersWindow = Window & { viewersTest: ViewersTest };

const DEJAVU = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';

/** A tone's WAV bytes, as the page's file writer takes them. */
const wavBytes = (seconds: number): number[] => [...toneWav(seconds)];

describe('file viewers in Chromium', () => {
  const session = useTestPages({ width: 900, height: 700 });
  let page: Page;

  const call = <T>(fn: (test: ViewersTest, arg: never) => T | Promise<T>, arg?: unknown) =>
    page.evaluate(
      ([source, value]) => {
        const test = (window as unknown as ViewersWindow).viewersTest;
        return (new Function('test', 'arg', `return (${source})(test, arg);`))(test, value);
      },
      [fn.toString(), arg] as const,
    ) as Promise<T>;

  beforeEach(async () => {
    page = await session.open('viewers');
    await call((test) => test.createProject('Viewers'));
  });

  async function writeFile(path: string[], content: string | number[]) {
    await page.evaluate(([p, c]) => (window as unknown as ViewersWindow).viewersTest.write(p as string[], c as string | number[]), [path, content] as const);
  }
  const show = (path: string[], asText = false) =>
    page.evaluate(([p, text]) => (window as unknown as ViewersWindow).viewersTest.show(p as string[], text as boolean), [path, asText] as const);
  const events = () => page.evaluate(() => [...(window as unknown as ViewersWindow).viewersTest.events]);

  describe('textViewer', () => {
    const path = ['assets', 'notes.txt'];

    it('opens read-only, edits after "e", and saves only when the text differs from the saved one', async () => {
      await writeFile(path, 'first line\nsecond line\n');
      await show(path, true);
      const content = page.locator('.cm-content');
      await content.waitFor();
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toBe('3 lines · 23 B');
      await expect.poll(() => page.locator('.viewer-status-right').textContent()).toBe('Read-only');

      await content.click();
      await page.keyboard.type('XYZ');
      expect(await content.textContent()).not.toContain('XYZ');
      await page.keyboard.press('Control+s');
      expect(await events()).toEqual([]);

      // "e" acts only outside the editor itself.
      await page.locator('.viewer-header').click();
      await page.keyboard.press('e');
      await expect.poll(() => page.locator('.viewer-status-right').textContent()).toBe('Editing');
      await content.click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type('third');
      await expect.poll(() => page.locator('.text-dirty').count()).toBe(1);
      expect(await page.locator('.viewer-status').textContent()).toContain('Ln 3, Col 6');
      await page.keyboard.press('Control+s');
      await expect.poll(events).toEqual(['saved:assets/notes.txt']);
      expect(Buffer.from((await call((test, p) => test.readBytes(p), path))!).toString()).toBe('first line\nsecond line\nthird');
      await expect.poll(() => page.locator('.text-dirty').count()).toBe(0);

      // Undoing back to the saved text clears the mark; a save then writes nothing. The pause
      // keeps the new typing out of the undo step of the saved text.
      await page.waitForTimeout(700);
      await page.keyboard.type('!');
      await expect.poll(() => page.locator('.text-dirty').count()).toBe(1);
      await page.keyboard.press('Control+z');
      await expect.poll(() => page.locator('.text-dirty').count()).toBe(0);
      await page.keyboard.press('Control+s');
      expect(await events()).toEqual(['saved:assets/notes.txt']);
    });

    it('keeps CRLF line ends when it saves an edit', async () => {
      await writeFile(path, 'one\r\ntwo\r\n');
      await show(path, true);
      await page.getByRole('button', { name: 'Enable editing (E)' }).click();
      await page.locator('.cm-content').click();
      await page.keyboard.press('Control+End');
      await page.keyboard.type('three');
      await page.keyboard.press('Control+s');
      await expect.poll(events).toEqual(['saved:assets/notes.txt']);
      expect(Buffer.from((await call((test, p) => test.readBytes(p), path))!).toString()).toBe('one\r\ntwo\r\nthree');
    });

    it('keeps a file that is not UTF-8 read-only and never writes it back', async () => {
      const latin1 = [0x63, 0x61, 0x66, 0xe9, 0x0a];
      await writeFile(path, latin1);
      await show(path, true);
      await page.locator('.cm-content').waitFor();
      await expect.poll(() => page.locator('.text-notice').textContent()).toContain('not UTF-8');
      await page.locator('.viewer-header').click();
      await page.keyboard.press('e');
      expect(await page.locator('.viewer-status-right').textContent()).toBe('Read-only');
      expect(await page.getByRole('button', { name: 'Enable editing (E)' }).isDisabled()).toBe(true);
      await call((test) => test.handle()!.save());
      expect(await call((test, p) => test.readBytes(p), path)).toEqual(latin1);
    });

    it('asks before closing with unsaved changes', async () => {
      await writeFile(path, 'text');
      await show(path, true);
      await page.locator('.cm-content').waitFor();
      await page.getByRole('button', { name: 'Enable editing (E)' }).click();
      await page.locator('.cm-content').click();
      await page.keyboard.type('more ');
      await page.evaluate(() => {
        void (window as unknown as ViewersWindow).viewersTest.handle()!.beforeClose().then((closed) => {
          (window as unknown as ViewersWindow).viewersTest.events.push(`closed:${closed}`);
        });
      });
      await page.getByRole('button', { name: 'Cancel' }).click();
      await expect.poll(events).toEqual(['closed:false']);
      expect(await call((test) => test.windowCount())).toBe(1);
      await page.evaluate(() => {
        void (window as unknown as ViewersWindow).viewersTest.handle()!.beforeClose().then((closed) => {
          (window as unknown as ViewersWindow).viewersTest.events.push(`closed:${closed}`);
        });
      });
      await page.getByRole('button', { name: 'Discard' }).click();
      await expect.poll(events).toEqual(['closed:false', 'closed:true']);
      expect(await call((test) => test.windowCount())).toBe(0);
    });
  });

  describe('ImageViewer', () => {
    async function writePng(path: string[], width: number, height: number) {
      await page.evaluate(async ([p, w, h]) => {
        const canvas = new OffscreenCanvas(w as number, h as number);
        const ctx = canvas.getContext('2d')!;
        ctx.fillStyle = '#3366cc';
        ctx.fillRect(0, 0, w as number, h as number);
        ctx.fillStyle = '#ffcc00';
        ctx.fillRect(0, 0, (w as number) / 2, (h as number) / 2);
        const bytes = new Uint8Array(await (await canvas.convertToBlob({ type: 'image/png' })).arrayBuffer());
        await (window as unknown as ViewersWindow).viewersTest.write(p as string[], Array.from(bytes));
      }, [path, width, height] as const);
    }
    const zoomText = async () => (await page.locator('.image-percent').textContent())?.trim();
    const picture = () => page.locator('.image-picture').boundingBox();

    it('fits the image, zooms about the pointer and stops at its limits', async () => {
      await writePng(['assets', 'big.png'], 4000, 3000);
      await show(['assets', 'big.png']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toBe('4000 × 3000px');
      const area = (await page.locator('.image-area').boundingBox())!;
      const expected = Math.min(1, (area.width - 32) / 4000, (area.height - 32) / 3000);
      await expect.poll(zoomText).toBe(`${Math.round(expected * 100)}%`);

      // Wheel at the centre: only the zoom changes, the picture stays centred.
      const centre = { x: area.x + area.width / 2, y: area.y + area.height / 2 };
      await page.mouse.move(centre.x, centre.y);
      await page.mouse.wheel(0, -100);
      await expect.poll(zoomText).toBe(`${Math.round(expected * 1.15 * 100)}%`);
      let box = (await picture())!;
      expect(box.x + box.width / 2).toBeCloseTo(centre.x, 0);

      // Off-centre, the image point under the pointer stays under it.
      const at = { x: area.x + area.width * 0.25, y: area.y + area.height * 0.3 };
      const before = (await picture())!;
      const u = (at.x - before.x) / before.width;
      await page.mouse.move(at.x, at.y);
      await page.mouse.wheel(0, 100);
      await expect.poll(async () => (await picture())!.width).toBeLessThan(before.width);
      box = (await picture())!;
      expect(box.x + u * box.width).toBeCloseTo(at.x, 0);

      await page.locator('.viewer').focus();
      await page.keyboard.press('1');
      await expect.poll(zoomText).toBe('100%');
      box = (await picture())!;
      expect(box.width).toBeCloseTo(4000, 0);
      expect(box.x + box.width / 2).toBeCloseTo(centre.x, 0);

      await page.getByRole('button', { name: '400%' }).click();
      for (let i = 0; i < 12; i += 1) await page.keyboard.press('+');
      await expect.poll(zoomText).toBe('1600%');
      expect(await page.getByRole('button', { name: 'Zoom in (+)' }).isDisabled()).toBe(true);
      await page.keyboard.press('f');
      await expect.poll(zoomText).toBe(`${Math.round(expected * 100)}%`);
    });

    it('pans with a drag in the content and not from the header', async () => {
      await writePng(['assets', 'small.png'], 200, 100);
      await show(['assets', 'small.png']);
      await expect.poll(zoomText).toBe('100%');
      // Until the picture is decoded its box has no width, centred on the area, half its width off.
      await expect.poll(async () => (await picture())?.width).toBeCloseTo(200, 0);
      const start = (await picture())!;
      const area = (await page.locator('.image-area').boundingBox())!;
      await page.mouse.move(area.x + 20, area.y + 20);
      await page.mouse.down();
      await page.mouse.move(area.x + 70, area.y + 50, { steps: 5 });
      await page.mouse.up();
      await expect.poll(async () => (await picture())!.x).toBeCloseTo(start.x + 50, 0);
      const header = (await page.locator('.viewer-header').boundingBox())!;
      const moved = (await picture())!;
      await page.mouse.move(header.x + 200, header.y + 10);
      await page.mouse.down();
      await page.mouse.move(header.x + 260, header.y + 200, { steps: 5 });
      await page.mouse.up();
      expect((await picture())!.x).toBeCloseTo(moved.x, 0);
    });

    it('shows a WebM video at its natural size with its controls', async () => {
      // Recorded in the page: there is no encoder on the machine to make a fixture with.
      await page.evaluate(async () => {
        const canvas = document.createElement('canvas');
        canvas.width = 320;
        canvas.height = 240;
        const ctx = canvas.getContext('2d')!;
        const recorder = new MediaRecorder(canvas.captureStream(15), { mimeType: 'video/webm' });
        const chunks: Blob[] = [];
        recorder.ondataavailable = (event) => chunks.push(event.data);
        const stopped = new Promise((resolve) => { recorder.onstop = resolve; });
        recorder.start();
        for (let frame = 0; frame < 12; frame += 1) {
          ctx.fillStyle = frame % 2 ? '#cc3344' : '#3344cc';
          ctx.fillRect(0, 0, 320, 240);
          await new Promise((resolve) => setTimeout(resolve, 50));
        }
        recorder.stop();
        await stopped;
        const bytes = new Uint8Array(await new Blob(chunks, { type: 'video/webm' }).arrayBuffer());
        await (window as unknown as ViewersWindow).viewersTest.write(['assets', 'clip.webm'], Array.from(bytes));
      });
      await show(['assets', 'clip.webm']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toBe('320 × 240px');
      expect(await page.locator('video[controls]').count()).toBe(1);
      expect(await page.getByRole('button', { name: 'Switch to nearest-neighbor (pixel-perfect)' }).count()).toBe(0);
      expect((await page.locator('.viewer-status').textContent())?.startsWith('WEBM')).toBe(true);
    });

    it('shows the failure text for a file that is not an image', async () => {
      await writeFile(['assets', 'broken.png'], 'not a picture');
      await show(['assets', 'broken.png']);
      await expect.poll(() => page.locator('.viewer-error-text').textContent()).toBe('Failed to load image');
    });
  });

  describe('fontViewer', () => {
    it('loads the font into the page and shows its facts; a non-font shows the failure text', async () => {
      await writeFile(['assets', 'fonts', 'DejaVuSans.ttf'], [...readFileSync(DEJAVU)]);
      await show(['assets', 'fonts', 'DejaVuSans.ttf']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toMatch(/^DejaVuSans · \d+\.\d KB$/);
      expect(await page.evaluate(() => document.fonts.check('16px DejaVuSans'))).toBe(true);
      expect(await page.locator('.font-waterfall-row').count()).toBe(9);

      await page.locator('.viewer').focus();
      for (let i = 0; i < 12; i += 1) await page.keyboard.press('-');
      expect(await page.locator('.font-size').textContent()).toBe('12px');
      expect(await page.getByRole('button', { name: 'Decrease size (-)' }).isDisabled()).toBe(true);
      await page.keyboard.press('b');
      expect(await page.locator('.font-sample').evaluate((element) => getComputedStyle(element).fontWeight)).toBe('700');
      // Inside the sample field the keys type text.
      await page.getByRole('textbox', { name: 'Sample text' }).fill('');
      await page.keyboard.type('b+');
      expect(await page.locator('.font-sample').textContent()).toBe('b+');
      expect(await page.locator('.font-size').textContent()).toBe('12px');

      await writeFile(['assets', 'fonts', 'Fake.ttf'], 'this is not a font');
      await show(['assets', 'fonts', 'Fake.ttf']);
      await expect.poll(() => page.locator('.viewer-error-text').textContent()).toBe('Failed to load font');
    });
  });

  describe('audioEditor', () => {
    it('decodes a WAV, shows its texts, plays and pauses', async () => {
      await writeFile(['assets', 'audio', 'sfx', 'tone.wav'], wavBytes(2));
      await show(['assets', 'audio', 'sfx', 'tone.wav']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toBe('0:02.000 · 31.3 KB · audio/wav');
      expect(await page.locator('.audio-wave canvas, .audio-wave div').count()).toBeGreaterThan(0);
      const play = page.getByRole('button', { name: 'Play' });
      await play.click();
      await expect.poll(() => page.getByRole('button', { name: 'Pause' }).count()).toBe(1);
      await expect.poll(() => page.locator('.audio-time').textContent()).not.toMatch(/^0:00\.000 \//);
      await page.getByRole('button', { name: 'Pause' }).click();
      await expect.poll(() => page.getByRole('button', { name: 'Play' }).count()).toBe(1);
      await page.getByRole('button', { name: 'Return to start' }).click();
      await expect.poll(() => page.locator('.audio-time').textContent()).toBe('0:00.000 / 0:02.000');

      const wave = (await page.locator('.audio-wave').boundingBox())!;
      await page.mouse.move(wave.x + wave.width / 2, wave.y + wave.height / 2);
      await expect.poll(() => page.locator('.audio-hover').textContent()).toMatch(/^0:01\.0\d\d$/);
    });

    it('follows its window height, never below 40 pixels', async () => {
      await writeFile(['assets', 'tone.wav'], wavBytes(1));
      await show(['assets', 'tone.wav']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toMatch(/^0:01\.000/);
      const waveHeight = () => page.locator('.audio-wave').evaluate((element) => element.getBoundingClientRect().height);
      const area = () => page.locator('.audio-area').evaluate((element) => element.clientHeight);
      await expect.poll(async () => Math.round(await waveHeight())).toBe(Math.round((await area()) - 24));
      await call((test) => test.resize(600, 120));
      await expect.poll(waveHeight).toBe(40);
      await call((test) => test.resize(600, 500));
      await expect.poll(async () => Math.round(await waveHeight())).toBe(Math.round((await area()) - 24));
    });

    it('draws its progress in the palette colour of the current theme', async () => {
      await writeFile(['assets', 'tone.wav'], wavBytes(1));
      await show(['assets', 'tone.wav']);
      await expect.poll(() => page.locator('.viewer-facts').textContent()).toMatch(/^0:01\.000/);
      const wave = (await page.locator('.audio-wave').boundingBox())!;
      await page.mouse.click(wave.x + wave.width * 0.8, wave.y + wave.height / 2);
      // The most frequent drawn colour of the progress layer's canvases (the bars carry the
      // wave colour's opacity).
      const progressColour = () => page.locator('.audio-wave').evaluate((element) => {
        const root = element.firstElementChild?.shadowRoot;
        const counts = new Map<string, number>();
        for (const canvas of root?.querySelectorAll<HTMLCanvasElement>('[part="progress"] canvas') ?? []) {
          const { data } = canvas.getContext('2d')!.getImageData(0, 0, canvas.width, canvas.height);
          for (let i = 0; i < data.length; i += 4) {
            if (data[i + 3] < 100) continue;
            const key = `${data[i]},${data[i + 1]},${data[i + 2]}`;
            counts.set(key, (counts.get(key) ?? 0) + 1);
          }
        }
        return ([...counts].sort((a, b) => b[1] - a[1])[0]?.[0] ?? '0,0,0').split(',').map(Number);
      });
      const near = (expected: number[]) => async () => (await progressColour()).every((value, i) => Math.abs(value - expected[i]) <= 2);
      await expect.poll(near([162, 37, 64])).toBe(true);
      await page.evaluate(() => document.documentElement.setAttribute('data-theme', 'light'));
      await expect.poll(near([213, 17, 85])).toBe(true);
    });

    it('shows the error state and no waveform for a file that does not decode', async () => {
      await writeFile(['assets', 'broken.wav'], 'RIFF but not really audio');
      await show(['assets', 'broken.wav']);
      await expect.poll(() => page.locator('.viewer-error').count()).toBe(1);
      expect((await page.locator('.viewer-error-text').textContent())?.length).toBeGreaterThan(0);
      expect(await page.locator('.audio-wave').evaluate((element) => element.childElementCount)).toBe(0);
    });
  });
});
