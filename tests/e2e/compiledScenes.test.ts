// Compiled scenes running on the real runtime inside a game built from
// tests/fixtures/compiled-scene-project, plus the all-nodes golden scene: what the
// compiler writes must produce the elements, classes and styles the author set.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { openGameSession, type GameSession } from './support/gameSession';
import { addProjectFile, buildFixtureGame, type BuiltGame } from '../support/builtGame';
import { FIXTURES_DIR, getJson, setJson } from '../support/fixtureProject';

// Page globals of the running game; `SceneManager` and `AudioManager` are top-level
// consts of classic scripts, so they resolve inside page.evaluate by name only.
interface RuntimeElement extends HTMLElement {
  setState(state: string): Promise<void>;
  getState(): string | null;
  _particleEngine?: { running: boolean };
}
interface RuntimeScene {
  dom: Record<string, RuntimeElement> | null;
  attachedScenes: RuntimeScene[];
}
type AudioCall = [string, string];
interface GameWindow {
  scenes: Record<string, RuntimeScene>;
  styledStarts?: number;
  audioCalls: AudioCall[];
  ParticleEngine: new (...args: unknown[]) => unknown;
}
declare const SceneManager: { SwitchScene(name: string, fadeDuration?: number, fadeHold?: number): Promise<void> };
declare const AudioManager: { PlayMusic(name: string): void; PlayAmbient(name: string): void };

// The text style the golden all-nodes scene was compiled with.
const HEADING_STYLE = {
  key: 'heading', font: 'Merriweather', css: ['text-transform: uppercase'],
  groups: [{ selector: '::first-letter', css: ['font-size: 2em'] }],
  animations: [{ key: 'glow', animation: '\t\t\t50% { opacity: 0.5; }' }],
};

let game: BuiltGame;
let session: GameSession;

beforeAll(async () => {
  game = await buildFixtureGame({
    fixture: 'compiled-scene-project',
    options: { previewMode: true },
    change: (files) => {
      addProjectFile(files, 'assets/scenes/All Nodes.kvsc', readFileSync(join(FIXTURES_DIR, 'scenes/all-nodes.kvsc')), 'scene');
      setJson(files, 'styles.json', [...getJson<object[]>(files, 'styles.json'), HEADING_STYLE]);
    },
  });
  session = await openGameSession(game);
});

afterAll(async () => {
  await session?.close();
});

const pageErrors = new WeakMap<Page, string[]>();

/** Opens the game and waits until its start scene "styled" has started. */
async function openGame(): Promise<Page> {
  const page = await session.browser.newPage({ viewport: { width: 800, height: 600 } });
  const errors: string[] = [];
  pageErrors.set(page, errors);
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(session.url);
  await page.waitForFunction(() => (window as unknown as GameWindow).styledStarts === 1);
  return page;
}

/** Records the music and ambience the scenes ask for instead of playing them. */
async function recordAudio(page: Page): Promise<void> {
  await page.evaluate(() => {
    const w = window as unknown as GameWindow;
    w.audioCalls = [];
    AudioManager.PlayMusic = (name) => { w.audioCalls.push(['music', name]); };
    AudioManager.PlayAmbient = (name) => { w.audioCalls.push(['ambient', name]); };
  });
}

/** Switches without the curtain; resolves once the scene has mounted and started, with the error text if the switch threw. */
const switchTo = (page: Page, name: string) => page.evaluate(
  (key) => SceneManager.SwitchScene(key, 0, 0).then(() => 'ok', (e: unknown) => String(e)),
  name,
);

describe('compiled scenes in a built game', () => {
  it('renders the start scene with the classes and computed styles of its nodes', async () => {
    const page = await openGame();
    const seen = await page.evaluate(() => {
      const root = document.querySelector('#scene-container > .styled-container') as HTMLElement;
      const q = (id: string) => root.querySelector(`.scene-${id}`) as HTMLElement;
      const css = (id: string, ...names: string[]) => {
        const style = getComputedStyle(q(id));
        return Object.fromEntries(names.map((n) => [n, style.getPropertyValue(n)]));
      };
      const dot = q('img-dot') as HTMLImageElement;
      const dom = (window as unknown as GameWindow).scenes.styled.dom!;
      return {
        root: { nodeId: root.dataset.nodeId, background: getComputedStyle(root).backgroundColor },
        caption: { className: q('tex-caption').className, text: q('tex-caption').textContent, ...css('tex-caption', 'color', 'font-size', 'font-weight', 'text-transform', 'white-space', 'position') },
        hidden: { className: q('box-hidden').className, ...css('box-hidden', 'display') },
        percent: { ...css('box-percent', 'left', 'top', 'width', 'height'), offset: [q('box-percent').offsetLeft, q('box-percent').offsetTop] },
        dot: { tag: dot.tagName, src: new URL(dot.src).pathname, draggable: dot.draggable },
        domKeys: Object.keys(dom).sort(),
        domIsElement: dom.tex_caption === q('tex-caption'),
      };
    });
    expect(seen.root).toEqual({ nodeId: '__root__', background: 'rgb(16, 32, 48)' });
    expect(seen.caption).toEqual({
      className: 'scene-tex-caption', text: 'Say "hi" to `${name}` \\ now',
      color: 'rgb(255, 0, 0)', 'font-size': '24px', 'font-weight': '700', 'text-transform': 'uppercase', 'white-space': 'pre-line', position: 'absolute',
    });
    expect(seen.hidden).toEqual({ className: 'scene-box-hidden kv-hidden', display: 'none' });
    // 25 % and 50 % of the 800 × 600 stage; the width is 10 % of it.
    expect(seen.percent).toEqual({ left: '200px', top: '300px', width: '80px', height: '40px', offset: [200, 300] });
    // The compiler's asset path and the place the build wrote the picture agree.
    expect(seen.dot).toEqual({ tag: 'IMG', src: '/assets/images/red_dot.png', draggable: false });
    await page.waitForFunction(() => (document.querySelector('.scene-img-dot') as HTMLImageElement).naturalWidth === 4);
    expect(seen.domKeys).toEqual(['box_state', 'img_dot', 'root', 'tex_caption']);
    expect(seen.domIsElement).toBe(true);
    expect(pageErrors.get(page)).toEqual([]);
  });

  it('applies a state rule when the scene sets the state', async () => {
    const page = await openGame();
    const seen = await page.evaluate(async () => {
      const box = (window as unknown as GameWindow).scenes.styled.dom!.box_state;
      const before = getComputedStyle(box).backgroundColor;
      await box.setState('lit');
      const style = getComputedStyle(box);
      const lit = { before, className: box.className, state: box.getState(), background: style.backgroundColor, width: style.width };
      // A name with a blank, as the inspector takes it.
      await box.setState('big one');
      return { lit, bigOne: { state: box.getState(), background: getComputedStyle(box).backgroundColor } };
    });
    expect(seen.lit).toEqual({
      before: 'rgb(51, 51, 51)', className: 'scene-box-state scene-box-state--lit', state: 'lit',
      background: 'rgb(0, 128, 0)', width: '77px',
    });
    expect(seen.bigOne).toEqual({ state: 'big one', background: 'rgb(0, 0, 255)' });
    expect(pageErrors.get(page)).toEqual([]);
  });

  it('mounts a scene whose first sub-scene is missing: the next sub-scene, music and ambience still run', async () => {
    const page = await openGame();
    await recordAudio(page);
    expect(await switchTo(page, 'host')).toBe('ok');
    const seen = await page.evaluate(() => {
      const w = window as unknown as GameWindow;
      const root = document.querySelector('#scene-container > .host-container')!;
      const ghost = root.querySelector('.scene-slot-ghost')!;
      const badge = root.querySelector('.scene-slot-badge')!;
      const text = badge.querySelector('.scene-tex-badge') as HTMLElement | null;
      return {
        ghostChildren: ghost.childElementCount,
        badgeFirst: badge.firstElementChild?.tagName,
        badgeText: text?.textContent,
        badgeColour: text ? getComputedStyle(text).color : null,
        attached: w.scenes.host.attachedScenes.map((s) => s === w.scenes.badge),
        ghostScene: 'ghost' in w.scenes,
        audio: w.audioCalls,
      };
    });
    expect(seen).toEqual({
      ghostChildren: 0,
      // The sub-scene's style element moves in first, so its rules apply inside the host.
      badgeFirst: 'STYLE',
      // The host's variable override reached the sub-scene before its onEnter ran.
      badgeText: 'from host',
      badgeColour: 'rgb(0, 255, 0)',
      attached: [true],
      ghostScene: false,
      audio: [['music', 'theme_song'], ['ambient', 'rain']],
    });
    expect(pageErrors.get(page)).toEqual([]);
  });

  it('leaves a scene whose sub-scene is missing and shows the next one', async () => {
    const page = await openGame();
    await recordAudio(page);
    expect(await switchTo(page, 'host')).toBe('ok');
    expect(await switchTo(page, 'styled')).toBe('ok');
    expect(await page.evaluate(() => document.querySelector('#scene-container > div')?.className)).toBe('styled-container');
    expect(pageErrors.get(page)).toEqual([]);
  });

  it('stops the particles of an embedded scene when its host is left', async () => {
    const page = await openGame();
    expect(await switchTo(page, 'sparks_host')).toBe('ok');
    const engine = () => page.evaluate(() => (window as unknown as GameWindow).scenes.sparks.dom?.fx_spark._particleEngine?.running);
    expect(await engine()).toBe(true);
    expect(await switchTo(page, 'styled')).toBe('ok');
    // Still drawing on a canvas that left the page, and one more engine on every visit.
    expect(await engine()).not.toBe(true);
    expect(pageErrors.get(page)).toEqual([]);
  });

  it('mounts the all-nodes golden scene on the real runtime', async () => {
    const page = await openGame();
    await recordAudio(page);
    expect(await switchTo(page, 'all_nodes')).toBe('ok');
    const seen = await page.evaluate(() => {
      const w = window as unknown as GameWindow;
      const root = document.querySelector('#scene-container > .all_nodes-container')!;
      const q = (id: string) => root.querySelector(`.scene-${id}`) as HTMLElement;
      const title = getComputedStyle(q('title'));
      const box = getComputedStyle(q('box'));
      const hidden = q('hidden');
      const hiddenClass = hidden.className;
      const hiddenDisplay = getComputedStyle(hidden).display;
      hidden.classList.remove('kv-hidden');
      const room = q('room') as HTMLCanvasElement;
      return {
        title: { color: title.color, fontSize: title.fontSize, fontWeight: title.fontWeight, fontStyle: title.fontStyle, transform: title.textTransform, family: title.fontFamily },
        box: { display: box.display, direction: box.flexDirection, wrap: box.flexWrap, gap: box.columnGap, overflow: box.overflow },
        inrow: { text: q('inrow').textContent, position: getComputedStyle(q('inrow')).position },
        hidden: { className: hiddenClass, display: hiddenDisplay, left: getComputedStyle(hidden).left, width: getComputedStyle(hidden).width },
        tags: ['pic', 'tile', 'nine', 'go', 'vol', 'opt', 'notes', 'spark'].map((id) => q(id).tagName),
        room: [room.tagName, room.width, room.height, '_kv3dPlayer' in room],
        particles: w.scenes.all_nodes.dom!.spark._particleEngine instanceof w.ParticleEngine,
        hud: q('hud').childElementCount,
        audio: w.audioCalls,
      };
    });
    expect(seen.title).toEqual({ color: 'rgb(255, 255, 255)', fontSize: '20px', fontWeight: '700', fontStyle: 'italic', transform: 'uppercase', family: 'Merriweather, serif' });
    expect(seen.box).toEqual({ display: 'flex', direction: 'row', wrap: 'wrap', gap: '8px', overflow: 'hidden' });
    expect(seen.inrow).toEqual({ text: 'Row `child` ${x} \\ "q"', position: 'relative' });
    // 50 % and 25 % of the 800 px stage once shown.
    expect(seen.hidden).toEqual({ className: 'scene-hidden kv-hidden', display: 'none', left: '400px', width: '200px' });
    expect(seen.tags).toEqual(['IMG', 'DIV', 'DIV', 'BUTTON', 'INPUT', 'LABEL', 'TEXTAREA', 'CANVAS']);
    // The 3D module is off: a canvas of the node's size, no player.
    expect(seen.room).toEqual(['CANVAS', 480, 270, false]);
    expect(seen.particles).toBe(true);
    // Its sub-scene "hud_bar" is not in the project: the placeholder stays empty and the audio still starts.
    expect(seen.hud).toBe(0);
    expect(seen.audio).toEqual([['music', 'main_theme'], ['ambient', 'rain_loop']]);
    expect(pageErrors.get(page)).toEqual([]);
  });
});
