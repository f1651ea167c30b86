// Where the frames of the scene bench's interactions go: one round at each size after a
// warm-up, each interaction's steps recorded in a Chrome trace, and per step the time the
// renderer's main thread spent in each stage of its frames (script, style, layout, pre-paint,
// paint, layerisation, commit, the pointer's hit tests), the raster threads' time and the
// layers committed per frame.
//
//   node bench/scene_editor/trace.mjs [--steps N] [--sizes 100,3000] [--keep DIR]
//
// --keep writes each trace there (trace-<size>-<interaction>.json, for the DevTools panel).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openBenchPage } from '../benchBrowser.mjs';
import { exposeBenchInput } from '../benchInput.mjs';

const CATEGORIES = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'viz', 'v8.execute', 'toplevel'];
const TRACED = ['key', 'typed', 'drag', 'select', 'pan', 'undo'];
// Each stage: the main thread's events that make it. Nested events of one stage count once.
const STAGES = {
  script: ['FunctionCall', 'EventDispatch', 'FireAnimationFrame', 'TimerFire', 'RunMicrotasks', 'v8.callFunction'],
  style: ['UpdateLayoutTree'],
  layout: ['Layout'],
  prePaint: ['PrePaint'],
  paint: ['Paint'],
  layerize: ['Layerize'],
  commit: ['Commit'],
  hitTest: ['HitTest'],
};

function option(args, name, fallback) {
  const at = args.indexOf(`--${name}`);
  return at >= 0 && args[at + 1] !== undefined ? args[at + 1] : fallback;
}

/** The time covered by a list of [start, end] spans, overlaps counted once. */
function covered(spans) {
  let total = 0;
  let reach = -Infinity;
  for (const [start, end] of spans.sort((a, b) => a[0] - b[0])) {
    if (end <= reach) continue;
    total += end - Math.max(start, reach);
    reach = end;
  }
  return total;
}

/** Per step: ms of each stage on the main thread, of raster, frames, layers per commit, elements restyled and objects laid out. */
export function frameBreakdown(traceEvents, steps) {
  const threads = new Map();
  for (const e of traceEvents) if (e.ph === 'M' && e.name === 'thread_name') threads.set(`${e.pid}:${e.tid}`, e.args.name);
  const thread = (e) => threads.get(`${e.pid}:${e.tid}`);
  const spans = Object.fromEntries([...Object.keys(STAGES), 'raster'].map((stage) => [stage, []]));
  const stageOf = new Map(Object.entries(STAGES).flatMap(([stage, names]) => names.map((name) => [name, stage])));
  const counts = { frames: 0, layers: 0, updates: 0, restyled: 0, laidOut: 0 };
  const open = new Map();
  for (const e of traceEvents) {
    let span;
    if (e.ph === 'X') span = [e.ts, e.ts + (e.dur ?? 0), e];
    else if (e.ph === 'B') {
      const key = `${e.pid}:${e.tid}`;
      if (!open.has(key)) open.set(key, []);
      open.get(key).push(e);
      continue;
    } else if (e.ph === 'E') {
      const begun = open.get(`${e.pid}:${e.tid}`)?.pop();
      if (!begun) continue;
      span = [begun.ts, e.ts, { ...begun, args: { ...begun.args, ...e.args } }];
    } else continue;
    const event = span[2];
    if (event.name === 'RasterTask') spans.raster.push(span);
    if (thread(event) !== 'CrRendererMain') continue;
    const stage = stageOf.get(event.name);
    if (stage) spans[stage].push(span);
    if (event.name === 'ProxyMain::BeginMainFrame') counts.frames++;
    if (event.name === 'LayerTreeHost::DoUpdateLayers') counts.updates++;
    if (event.name === 'UpdateLayer') counts.layers++;
    if (event.name === 'UpdateLayoutTree') counts.restyled += event.args?.elementCount ?? 0;
    if (event.name === 'Layout') counts.laidOut += event.args?.beginData?.dirtyObjects ?? 0;
  }
  const perStep = Object.fromEntries(Object.entries(spans).map(([stage, list]) => [stage, covered(list) / 1000 / steps]));
  return {
    ...perStep,
    frames: counts.frames / steps,
    layersPerUpdate: counts.updates ? counts.layers / counts.updates : 0,
    restyled: counts.restyled / steps,
    laidOut: counts.laidOut / steps,
  };
}

async function main(args) {
  const steps = Number(option(args, 'steps', '10'));
  const sizes = option(args, 'sizes', '100,3000').split(',').map(Number);
  const keep = option(args, 'keep', null);
  if (keep) mkdirSync(keep, { recursive: true });
  const { page, close } = await openBenchPage('bench/scene_editor/sceneBench.html', { built: true });
  const browser = page.context().browser();
  const results = [];
  let size = 0;
  let traced = false;
  let tracing = null;
  try {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
    await exposeBenchInput(page);
    await page.exposeFunction('sceneBenchPhase', async (name) => {
      if (!traced) return;
      if (TRACED.includes(name)) {
        tracing = name;
        await browser.startTracing(undefined, { categories: CATEGORIES });
      } else if (name === null && tracing) {
        const buffer = await browser.stopTracing();
        if (keep) writeFileSync(join(keep, `trace-${size}-${tracing}.json`), buffer);
        results.push({ size, interaction: tracing, ...frameBreakdown(JSON.parse(buffer.toString()).traceEvents, steps) });
        tracing = null;
      }
    });
    const round = (count) => page.evaluate(([n, s]) => window.runSceneBenchmark(n, s, 0), [count, steps]);
    for (const count of sizes) await round(count);
    traced = true;
    for (const count of sizes) {
      size = count;
      await round(count);
    }
  } finally {
    await close();
  }
  const columns = ['script', 'style', 'layout', 'prePaint', 'paint', 'layerize', 'commit', 'hitTest', 'raster', 'frames', 'layersPerUpdate', 'restyled', 'laidOut'];
  console.log(`ms per step, ${steps} steps${' '.repeat(8)}${columns.map((c) => c.slice(0, 8).padStart(9)).join('')}`);
  for (const interaction of TRACED) {
    for (const row of results.filter((r) => r.interaction === interaction)) {
      console.log(`${`${interaction} at ${row.size}`.padEnd(28)}${columns.map((c) => row[c].toFixed(c === 'restyled' || c === 'laidOut' ? 0 : 1).padStart(9)).join('')}`);
    }
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main(process.argv.slice(2));
