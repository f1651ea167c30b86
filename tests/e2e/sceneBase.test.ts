import { copyFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Browser, Page } from 'playwright-core';
import {
  animatorLayersToCss, buildAnimatorLayers, triggerTableStatements,
  type AnimatorClipSet, type ParsedHandlerCall,
} from '../../editor/animation';
import { launchBrowser } from './support/browser';
import { PAGE_WAIT_MS } from '../support/waits';
import { serveFolder, type StaticServer } from './support/staticServer';

// A hand-written scene in the compiled shape: a door with a named state and an animator
// whose clip "Walk" (400 ms, twice) fades its own layer and carries three markers.
const clipSet: AnimatorClipSet = {
  defaultClipId: null,
  clips: [{
    id: 'ancl-walk', name: 'Walk', durationMs: 400, iterationCount: 2, fillMode: 'forwards',
    properties: [{
      id: 'anp-fade', property: 'opacity', enabled: true, targetNodeId: null,
      keyframes: [
        { id: 'ank-1', time: 0, value: 1, easeOut: [0, 0, 1, 1] },
        { id: 'ank-2', time: 1, value: 0.2, easeOut: [0, 0, 1, 1] },
      ],
    }],
    events: [
      { id: 'ane-1', time: 0.25, handler: 'mark("a")' },
      { id: 'ane-2', time: 0.75, handler: 'mark("b")' },
      { id: 'ane-3', time: 1, handler: 'mark("end")' },
    ],
  }],
};

const parseHandler = (text: string): ParsedHandlerCall => {
  const m = /^([A-Za-z_$][\w$]*)\s*(?:\((.*)\))?$/.exec(text.trim());
  return m ? { name: m[1], args: m[2] ?? '' } : { name: '', args: '' };
};

function sceneScript(): string {
  const animator = { id: 'ani', type: 'animator', children: [] };
  const layers = buildAnimatorLayers(animator, clipSet);
  const css = [
    '\t\t.scene-door { position: absolute; width: 40px; height: 40px; background: #c33; }',
    '\t\t.scene-door--open { animation: swing 300ms linear 1 forwards; }',
    '\t\t.scene-door--still { opacity: 0.5; }',
    '\t\t@keyframes swing { from { opacity: 0; } to { opacity: 1; } }',
    '\t\t.scene-ani { position: absolute; left: 60px; width: 40px; height: 40px; }',
    animatorLayersToCss('ani', layers),
  ].join('\n');
  const triggers = triggerTableStatements('ani', clipSet, parseHandler).map((l) => `\t\t${l}`);
  return [
    'window.scenes["demo"] = Object.assign(Object.create(window.scenes.sceneBase ?? {}), {',
    '\tvars: {},',
    '\tdom: null,',
    '\trender() {',
    '\t\tconst root = document.createElement("div");',
    '\t\troot.className = "demo-container";',
    '\t\tconst style = document.createElement("style");',
    `\t\tstyle.textContent = \`${css}\`;`,
    '\t\troot.appendChild(style);',
    '\t\tconst door = document.createElement("div");',
    '\t\tdoor.className = "scene-door";',
    '\t\troot.appendChild(door);',
    '\t\tconst ani = document.createElement("div");',
    '\t\tani.className = "scene-ani";',
    '\t\tconst ani_L0 = document.createElement("div");',
    `\t\tani_L0.className = "${layers.layers[0].layerClass}";`,
    '\t\tani.appendChild(ani_L0);',
    '\t\tani.dataset.animator = "true";',
    '\t\tani.dataset.animatorClips = `{"Walk":"ancl-walk"}`;',
    ...triggers,
    '\t\troot.appendChild(ani);',
    '\t\treturn root;',
    '\t},',
    '\tasync onMounted(root) {',
    '\t\tthis.root = root;',
    '\t\tthis.attachedScenes = [];',
    '\t\tthis.dom = { root, door: root.querySelector(".scene-door"), ani: root.querySelector(".scene-ani") };',
    '\t\tthis._setupDomHelpers();',
    '\t},',
    '\tmark(label) { window.events.push({ label, t: performance.now() }); },',
    '});',
    'SceneManager.Register("demo", window.scenes["demo"]);',
  ].join('\n');
}

const PAGE = `<!DOCTYPE html>
<html lang="en"><head><meta charset="UTF-8"><title>sceneBase</title>
<style>.kv-hidden { display: none !important; }</style></head>
<body><div id="scene-container"></div>
<script>
window.events = [];
window.errors = [];
function logError(...args) { window.errors.push(args.join(" ")); }
function logWarning(...args) { console.warn(...args); }
var SceneManager = { Register() {} };
</script>
<script src="sceneBase.js"></script>
<script src="demo.js"></script>
<script>
window.mountDemo = async () => {
	const scene = window.scenes["demo"];
	const root = scene.render();
	document.getElementById("scene-container").appendChild(root);
	await scene.onMounted(root);
	scene.startAttachedScenes();
	return true;
};
</script>
</body></html>`;

describe('scene element operations under real CSS animations', () => {
  let browser: Browser;
  let server: StaticServer;
  let dir: string;
  let page: Page;

  beforeAll(async () => {
    dir = await mkdtemp(join(tmpdir(), 'korvel-scenebase-'));
    await copyFile('runtime/sceneBase.js', join(dir, 'sceneBase.js'));
    await writeFile(join(dir, 'demo.js'), sceneScript());
    await writeFile(join(dir, 'index.html'), PAGE);
    server = await serveFolder(dir);
    browser = await launchBrowser();
    page = await browser.newPage();
    await page.goto(server.url);
    await page.evaluate(() => (window as unknown as { mountDemo: () => Promise<boolean> }).mountDemo());
  });
  afterAll(async () => {
    await browser?.close();
    await server?.close();
    if (dir) await rm(dir, { recursive: true, force: true });
  });

  it('awaits a state until its animation ends, and settles at once without one', async () => {
    const result = await page.evaluate(async () => {
      const door = (window as unknown as { scenes: Record<string, { dom: Record<string, HTMLElement & {
        setState(s: string, repeat?: boolean): Promise<void>; getState(): string | null; hide(): void; show(): void;
      }> }> }).scenes.demo.dom.door;
      const t0 = performance.now();
      await door.setState('open');
      const openMs = performance.now() - t0;
      const opacity = getComputedStyle(door).opacity;
      const t1 = performance.now();
      await door.setState('still');
      const stillMs = performance.now() - t1;
      door.hide();
      const t2 = performance.now();
      await door.setState('open');
      const hiddenMs = performance.now() - t2;
      door.show();
      return { openMs, opacity, stillMs, hiddenMs, state: door.getState() };
    });
    expect(result.openMs).toBeGreaterThanOrEqual(250);
    expect(result.openMs).toBeLessThan(2000);
    expect(result.opacity).toBe('1');
    expect(result.stillMs).toBeLessThan(100);
    expect(result.hiddenMs).toBeLessThan(100);
    expect(result.state).toBe('open');
  });

  it('plays a clip whose markers fire in order, once per cycle, in step with the layer', async () => {
    const result = await page.evaluate(async (waitMs) => {
      const w = window as unknown as {
        events: { label: string; t: number }[];
        scenes: Record<string, { dom: Record<string, HTMLElement & { play(k?: string): void; pause(): void; resume(): void }> }>;
      };
      const ani = w.scenes.demo.dom.ani;
      const layer = ani.firstElementChild as HTMLElement;
      const idleName = getComputedStyle(layer).animationName;
      const t0 = performance.now();
      ani.play('Walk');
      const playingName = getComputedStyle(layer).animationName;
      ani.pause();
      const pausedState = getComputedStyle(layer).animationPlayState;
      await new Promise((r) => setTimeout(r, 300));
      const firedWhilePaused = w.events.length;
      ani.resume();
      const runningState = getComputedStyle(layer).animationPlayState;
      // Two cycles of three markers; a loaded machine may run the clip's timers late.
      const until = performance.now() + waitMs;
      while (w.events.length < 6 && performance.now() < until) await new Promise((r) => setTimeout(r, 50));
      await new Promise((r) => setTimeout(r, 300));
      return {
        idleName, playingName, pausedState, runningState, firedWhilePaused,
        labels: w.events.map((e) => e.label),
        lastAt: w.events[w.events.length - 1].t - t0,
        classes: ani.className,
      };
    }, PAGE_WAIT_MS);
    expect(result.idleName).toBe('none');
    expect(result.playingName).toBe('kvanim-ani-ancl-walk-anp-fade');
    expect(result.pausedState).toBe('paused');
    expect(result.runningState).toBe('running');
    expect(result.firedWhilePaused).toBe(0);
    expect(result.labels).toEqual(['a', 'b', 'end', 'a', 'b', 'end']);
    // 800 ms of play plus the 300 ms pause
    expect(result.lastAt).toBeGreaterThanOrEqual(1050);
    expect(result.classes).toContain('scene-ani--playing-ancl-walk');
  });
});
