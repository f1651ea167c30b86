import JSZip from 'jszip';
import { describe, expect, it, vi } from 'vitest';
import { readFixtureProject, readOnlyBackend, setJson, getJson } from '../../../../tests/support/fixtureProject';
import { buildGame, defaultBuildEnvironment, type BuildEnvironment } from '../buildGame';
import { inThreadTasks, runBuildTask, type BuildTaskReply, type BuildTaskRequest, type BuildTasks } from './buildTasks';
import { BuildWorkerPool, IDLE_MS, buildWorkerCount, type TaskPort } from './workerPool';

vi.setConfig({ testTimeout: 60000 });

/** A worker stand-in that answers after a random delay, so answers come back out of order. */
function delayedPort(): TaskPort {
  const port: TaskPort = {
    onmessage: null,
    onerror: null,
    postMessage(request: BuildTaskRequest) {
      setTimeout(async () => {
        const reply = await runBuildTask(request);
        port.onmessage?.({ data: reply } as MessageEvent<BuildTaskReply>);
      }, Math.random() * 8);
    },
    terminate() {},
  };
  return port;
}

/** A worker that cannot start: its first message fails. */
function brokenPort(): TaskPort {
  const port: TaskPort = {
    onmessage: null,
    onerror: null,
    postMessage() { setTimeout(() => port.onerror?.({ message: 'module workers refused' } as ErrorEvent), 1); },
    terminate() {},
  };
  return port;
}

async function productionZip(tasks: BuildTasks): Promise<Uint8Array> {
  const files = readFixtureProject('build-project');
  setJson(files, 'project.json', { ...getJson<object>(files, 'project.json'), 'build.buildType': 'prod', 'build.minify': true });
  const env: BuildEnvironment = { ...defaultBuildEnvironment, fetchSplashPack: async () => null, now: () => new Date('2026-12-15T10:00:00Z'), tasks };
  const result = await buildGame({ targetId: 'standalone-mac', projectName: 'Fixture', backend: readOnlyBackend(files) }, {
    // A Mach-O header, so the build takes it for the player program.
    ...env, fetchEditorFile: async () => new Blob([new Uint8Array([0xcf, 0xfa, 0xed, 0xfe]), 'mac player']),
  });
  if (!result.ok) throw new Error(result.error);
  return new Uint8Array(await result.zipBlob.arrayBuffer());
}

describe('build worker pool', () => {
  it('gives a byte-identical production zip whatever the number of workers, the same JSZip writes', async () => {
    const alone = await productionZip(inThreadTasks);
    for (const size of [1, 3]) {
      const pool = new BuildWorkerPool(size, delayedPort);
      expect(Buffer.from(await productionZip(pool)).equals(Buffer.from(alone))).toBe(true);
      pool.close();
    }
    // The layout is JSZip's: the same entries zipped by it give the same bytes.
    const read = await JSZip.loadAsync(alone);
    const again = new JSZip();
    for (const entry of Object.values(read.files)) {
      const options = { unixPermissions: entry.unixPermissions ?? undefined, date: new Date('2026-12-15T10:00:00Z'), createFolders: false };
      if (entry.dir) again.file(entry.name, null, { ...options, dir: true });
      else again.file(entry.name, await entry.async('uint8array'), options);
    }
    const zipped = await again.generateAsync({ type: 'uint8array', compression: 'DEFLATE', compressionOptions: { level: 6 }, platform: 'UNIX' });
    expect(Buffer.from(zipped).equals(Buffer.from(alone))).toBe(true);
    expect(await read.file('game/assets/scenes/main_menu.js')!.async('string')).not.toContain('\n\t');
  });

  it('logs the scenes\' warnings and failure in project order whatever the number of workers', async () => {
    const files = readFixtureProject('build-project');
    type Scene = { root: { props: Record<string, unknown>; children: object[] } };
    const later = getJson<Scene>(files, 'assets/scenes/Later.kvsc');
    later.root.props.scriptRef = 'assets/scripts/Gone.kvss';
    later.root.children.push({ ...later.root.children[0], id: 'sub-3d', type: 'scene3d', props: { scene3dPath: 'assets/a.glb' } });
    setJson(files, 'assets/scenes/Later.kvsc', later);
    // Compiles to the same script name as "Act 1.2.kvsc", then a scene that does not parse.
    const registry = getJson<{ assets: Record<string, object> }>(files, 'file-metas.json');
    files.set('assets/scenes/ACT 1.2.kvsc', files.get('assets/scenes/Act 1.2.kvsc')!);
    files.set('assets/scenes/Broken.kvsc', new TextEncoder().encode('{ broken'));
    registry.assets['00000000-0000-4000-8000-0000000000a1'] = { path: 'assets/scenes/ACT 1.2.kvsc', type: 'scene', copyToBuild: true, props: {} };
    registry.assets['00000000-0000-4000-8000-0000000000a2'] = { path: 'assets/scenes/Broken.kvsc', type: 'scene', copyToBuild: true, props: {} };
    setJson(files, 'file-metas.json', registry);
    const messages = async (tasks: BuildTasks) => {
      const log: string[] = [];
      const result = await buildGame({ targetId: 'html-basic', projectName: 'Fixture', backend: readOnlyBackend(files), previewMode: true, onLog: (e) => log.push(`${e.level}: ${e.message}`) },
        { ...defaultBuildEnvironment, fetchSplashPack: async () => null, tasks });
      expect(result.ok).toBe(false);
      return log;
    };
    const alone = await messages(inThreadTasks);
    expect(alone.filter((m) => /^\w+: (Later|ACT 1\.2|Broken)\.kvsc /.test(m))).toEqual([
      'warn: Later.kvsc - shared script "assets/scripts/Gone.kvss" not found, using empty script',
      'warn: Later.kvsc - references 1 3D sub-scene(s) but the 3D module is disabled; they will not render in this build.',
      'info: Later.kvsc → assets/scenes/later.js',
      'warn: ACT 1.2.kvsc - another scene already compiles to assets/scenes/act_1.2.js; this one replaces it',
      'info: ACT 1.2.kvsc → assets/scenes/act_1.2.js',
      expect.stringMatching(/^error: Broken\.kvsc - build failed: /),
    ]);
    const pool = new BuildWorkerPool(3, delayedPort);
    expect(await messages(pool)).toEqual(alone);
    pool.close();
  });

  it.each([
    ['fails on its first message', brokenPort],
    ['cannot even be made', (): TaskPort => { throw new DOMException('module workers are not allowed here', 'SecurityError'); }],
  ])('runs the tasks of a worker that %s in the thread, with the same result', async (_name, port) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const pool = new BuildWorkerPool(2, port);
    const text = 'function add(first, second) {\n\treturn first + second;\n}\nadd(1, 2);';
    await expect(pool.minify(text, false)).resolves.toBe(await inThreadTasks.minify(text, false));
    const bytes = new TextEncoder().encode('abc'.repeat(1000));
    await expect(pool.compress(bytes)).resolves.toEqual(await inThreadTasks.compress(bytes));
    expect(warn).toHaveBeenCalledTimes(1);
    warn.mockRestore();
    pool.close();
  });

  it.each([
    ['lets idle workers go after a while', false, 1],
    ['keeps warmed-up workers however long they idle', true, 0],
  ])('%s', async (_name, warm, terminated) => {
    vi.useFakeTimers();
    try {
      const ends: string[] = [];
      const pool = new BuildWorkerPool(1, () => Object.assign(delayedPort(), { terminate: () => { ends.push('terminated'); } }));
      if (warm) pool.warmUp();
      const done = pool.compress(new Uint8Array(8));
      await vi.advanceTimersByTimeAsync(10);
      await done;
      await vi.advanceTimersByTimeAsync(IDLE_MS * 10);
      expect(ends).toHaveLength(terminated);
    } finally {
      vi.useRealTimers();
    }
  });

  it('starts every worker ahead of the first build, which then starts none of its own', async () => {
    const made: TaskPort[] = [];
    const counted = (): TaskPort => {
      const port = delayedPort();
      made.push(port);
      return port;
    };
    const pool = new BuildWorkerPool(3, counted);
    pool.warmUp();
    expect(made).toHaveLength(3);
    const sent = made.map((port) => vi.spyOn(port, 'postMessage'));
    const bytes = new TextEncoder().encode('abc'.repeat(1000));
    await expect(Promise.all([pool.compress(bytes), pool.compress(bytes), pool.compress(bytes)])).resolves.toEqual(
      await Promise.all([0, 1, 2].map(() => inThreadTasks.compress(bytes))),
    );
    expect(made).toHaveLength(3);
    expect(sent.map((spy) => spy.mock.calls.length).reduce((a, b) => a + b)).toBe(3);
    pool.warmUp();
    expect(made).toHaveLength(3);
    pool.close();
  });

  it.each([[1, 1], [2, 2], [8, 4], [64, 4], [0, 1]])('uses %i cores as %i workers', (cores, workers) => {
    expect(buildWorkerCount(cores)).toBe(workers);
  });
});
