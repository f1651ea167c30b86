// Runs in the browser page firstPlayBench.html, freshly loaded for each session: the project
// opens (with `prepare`, the build gets ready as the editor's frame has it do), the author
// looks at it for a moment, then Plays several times. Each Play is the editor's part of it:
// the preview build of the fixture project, from the call to the zip in hand.
import { buildGame, defaultBuildEnvironment, prepareBuild } from '../../editor/build/pipeline';
import { fixtureProjectFiles, readOnlyBackend } from '../../tests/desktop/harness/bundledProject';

export interface SessionTimes {
  first: number;
  later: number[];
  /** How long the preparation took; null when it had not ended by the first Play, or did not run. */
  prepared: number | null;
}

export async function playSession(prepare: boolean, plays: number, lookMs: number): Promise<SessionTimes> {
  const backend = readOnlyBackend(await fixtureProjectFiles());
  let prepared: number | null = null;
  if (prepare) {
    const start = performance.now();
    void prepareBuild().then(() => { prepared = performance.now() - start; });
  }
  await new Promise((resolve) => setTimeout(resolve, lookMs));
  const preparedByPlay = prepared;
  const env = { ...defaultBuildEnvironment, fetchSplashPack: async () => null };
  const times: number[] = [];
  for (let i = 0; i < plays; i++) {
    const start = performance.now();
    const result = await buildGame({ targetId: 'html-basic', projectName: 'Fixture', backend, previewMode: true }, env);
    times.push(performance.now() - start);
    if (!result.ok) throw new Error(`firstPlayBench: build failed: ${result.error}`);
  }
  return { first: times[0], later: times.slice(1), prepared: preparedByPlay };
}
