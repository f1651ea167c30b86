// Checks the script of every scene before a preview or build, so a syntax error is
// shown with its scene instead of breaking the game at run time.
import { checkSceneScriptSyntax } from '../../scene/script/sceneScriptSyntax';
import { parseSceneFile } from '../../scene/sceneFile';
import type { FileMeta } from '../fileMeta';
import { splitProjectPath } from '../projectPath';

export interface SceneScriptError {
  scenePath: string;
  sceneName: string;
  message: string;
}

export type SceneValidationResult = { ok: true } | { ok: false; errors: SceneScriptError[] };

/** Reads a project file as text; null when it is missing. */
export type ReadText = (path: string[]) => Promise<string | null>;

/** The script text a scene runs, or an error message when its shared script is missing. */
async function sceneScript(root: { props: Record<string, unknown> }, readText: ReadText): Promise<{ script: string } | { missing: string }> {
  const ref = root.props.scriptRef;
  if (typeof ref === 'string' && ref !== '') {
    const text = await readText(splitProjectPath(ref));
    return text === null ? { missing: ref } : { script: text };
  }
  return { script: typeof root.props.script === 'string' ? root.props.script : '' };
}

/** Checks the scenes among `metas` that are not sub-scenes. */
export async function validateScenes(metas: readonly FileMeta[], readText: ReadText): Promise<SceneValidationResult> {
  const errors: SceneScriptError[] = [];
  for (const meta of metas) {
    if (meta.type !== 'scene' || meta.props.subScene === true) continue;
    const text = await readText(splitProjectPath(meta.path));
    const parsed = text === null ? null : parseSceneFile(text);
    if (!parsed?.ok) {
      console.warn(`sceneValidation: skipped ${meta.path}: ${parsed ? parsed.error : 'the file cannot be read'}`);
      continue;
    }
    const found = await sceneScript(parsed.file.root, readText);
    const report = (message: string) => errors.push({ scenePath: meta.path, sceneName: meta.name, message });
    if ('missing' in found) {
      report(`Shared script "${found.missing}" not found`);
      continue;
    }
    if (found.script.trim() === '') continue;
    const problem = checkSceneScriptSyntax(found.script);
    if (problem !== null) report(problem);
  }
  return errors.length === 0 ? { ok: true } : { ok: false, errors };
}
