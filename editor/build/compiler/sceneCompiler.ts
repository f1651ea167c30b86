// Turns a 2D scene tree into the script a built game runs for that scene: one object over
// the runtime's scene base, registered with the scene manager. Pure text generation.
import { migrateNineslice } from '../../scene/sceneMigrations';
import type { SceneNode, SceneVarDef } from '../../scene/sceneTypes';
import { audioNameFromPath, normalizeAssetPath } from './assetPaths';
import { cssClass, cssUrl, escapeTemplateText, jsString, jsonCode, memberAccess } from '../../codeText';
import { compileNode, newCompileContext, type CompileContext } from './compileNode';
import type { CompilerTextStyle } from './compilerTypes';
import { declarationLines, groupRules, keyframesBlocks, ruleBlock, stateRules } from './cssRules';
import { collectMaskLayers } from './maskLayers';

const COMMENT_BAR = '=========================';

function commentBlock(title: string): string[] {
  return [`\t/* ${COMMENT_BAR}`, `\t\t${title}`, `\t${COMMENT_BAR} */`];
}

function sceneVars(root: SceneNode): Record<string, unknown> {
  const vars: Record<string, unknown> = {};
  const defs = root.props?.sceneVars;
  if (!Array.isArray(defs)) return vars;
  for (const def of defs as SceneVarDef[]) {
    if (!def || !def.key) continue;
    const value = def.type === 'file' && typeof def.default === 'string' ? normalizeAssetPath(def.default) : def.default ?? null;
    // Defined, not assigned: a variable named __proto__ stays an ordinary variable.
    Object.defineProperty(vars, def.key, { value, writable: true, enumerable: true, configurable: true });
  }
  return vars;
}

function rootCss(root: SceneNode, sceneKey: string): string {
  const p = root.props ?? {};
  const className = `${sceneKey}-container`;
  const selector = `.${cssClass(className)}`;
  const decls = ['position: absolute;', 'inset: 0;', 'overflow: visible;', 'pointer-events: none;'];
  if (p.bgColor) decls.push(`background-color: ${p.bgColor};`);
  if (p.bgImage) decls.push(`background-image: ${cssUrl(normalizeAssetPath(p.bgImage))}; background-size: cover; background-position: center;`);
  decls.push(...declarationLines(p.css));
  return [ruleBlock(selector, decls), ...groupRules(selector, p.groups), ...keyframesBlocks(p.animations), ...stateRules(className, p.states)].join('\n');
}

function mountBlocks(ctx: CompileContext, with3d: boolean, withSpine: boolean): string[] {
  const blocks: string[] = [];
  const dom = (key: string) => memberAccess('this.dom', key);
  for (const key of ctx.autoplay) blocks.push(`\t\t${dom(key)}.play?.();`);
  for (const p of ctx.particles) {
    blocks.push(`\t\t${dom(p.domKey)}._particleEngine = new ParticleEngine(${dom(p.domKey)}.getContext("2d"), ${jsonCode(p.config)});`);
  }
  if (with3d) {
    for (const s of ctx.scenes3d) {
      const el = dom(s.domKey);
      blocks.push([
        `\t\t${el}._kv3dPlayer = new Kv3dPlayer(${el}, {`,
        '\t\t\tresolveAssetUrl: (path) => {',
        '\t\t\t\tconst filename = String(path).split("/").pop() ?? path;',
        '\t\t\t\tconst entry = Assets.Get(filename, "model");',
        '\t\t\t\treturn entry ? entry.path : filename;',
        '\t\t\t},',
        '\t\t});',
        `\t\tAssets.LoadFile(${jsString(s.key)}, "scene3d").then((data) => ${el}._kv3dPlayer.mount(data.root));`,
      ].join('\n'));
    }
  }
  if (withSpine) {
    for (const s of ctx.spines) {
      const el = dom(s.domKey);
      blocks.push([
        `\t\t${el}._spinePlayerPromise = window.mountSpinePlayer(${el}, {`,
        `\t\t\tskeletonUrl: Assets.Get(${jsString(s.skeletonKey)}, "spineSkeleton")?.path,`,
        `\t\t\tatlasUrl: Assets.Get(${jsString(s.atlasKey)}, "spineAtlas")?.path,`,
        '\t\t\tresolveTextureUrl: (filename) => {',
        '\t\t\t\tconst key = String(filename).toLowerCase().replace(/ /g, "_").replace(/\\.[^.]+$/, "");',
        '\t\t\t\tconst entry = Assets.Get(key, "image");',
        '\t\t\t\treturn entry ? entry.path : filename;',
        '\t\t\t},',
        `\t\t\tanimation: ${s.animation === undefined ? 'undefined' : jsonCode(s.animation)},`,
        `\t\t\tloop: ${s.loop},`,
        `\t\t\tbackgroundColor: ${s.backgroundColor === undefined ? 'undefined' : jsonCode(s.backgroundColor)},`,
        '\t\t});',
      ].join('\n'));
    }
  }
  for (const s of ctx.subScenes) {
    const ref = `window.scenes[${jsString(s.ref)}]`;
    const el = dom(s.domKey);
    const temp = `${s.localVar}_temp`;
    blocks.push([
      `\t\tawait SceneManager.LoadScene(${jsString(s.ref)}).catch(() => {});`,
      `\t\tif (${ref}) {`,
      `\t\t\t${ref}.vars = Object.assign(${ref}.vars || {}, ${jsonCode(s.varValues)});`,
      '',
      `\t\t\tconst ${temp} = ${ref}.render?.();`,
      `\t\t\tif (${temp}) {`,
      `\t\t\t\twhile (${temp}.firstChild) ${el}.appendChild(${temp}.firstChild);`,
      `\t\t\t\tawait ${ref}.onMounted?.(${el});`,
      `\t\t\t\tthis.attachedScenes.push(${ref});`,
      '\t\t\t}',
      '\t\t}',
    ].join('\n'));
  }
  return blocks;
}

function teardownLines(ctx: CompileContext, with3d: boolean, withSpine: boolean): string[] {
  const dom = (key: string) => memberAccess('this.dom', key);
  // The embedded scene is torn down whole (its players stop too); it may never have loaded.
  const lines = ctx.subScenes.map((s) => `\t\t\twindow.scenes[${jsString(s.ref)}]?.onUnmounted?.();`);
  lines.push(...ctx.particles.map((p) => `\t\t\t${dom(p.domKey)}._particleEngine?.stop();`));
  if (with3d) lines.push(...ctx.scenes3d.map((s) => `\t\t\t${dom(s.domKey)}._kv3dPlayer?.dispose();`));
  if (withSpine) lines.push(...ctx.spines.map((s) => `\t\t\t${dom(s.domKey)}._spinePlayerPromise?.then((p) => p?.dispose());`));
  return lines;
}

function scriptLines(root: SceneNode): string[] {
  const script = typeof root.props?.script === 'string' ? root.props.script.trim() : '';
  if (!script) return ['\tstate: {}'];
  return script.split('\n').map((line) => `\t${line}`);
}

/** The text of one compiled scene file. */
export function compileScene(
  root: SceneNode, sceneKey: string, textStyles: readonly CompilerTextStyle[] = [], with3d = false, withSpine = false,
): string {
  // A scene file the editor never opened may still hold the retired type.
  migrateNineslice(root);
  const ctx = newCompileContext(textStyles);
  const wrappers = collectMaskLayers(root);
  const rootLayout = root.props?.layout && root.props.layout !== 'none' ? String(root.props.layout) : 'none';
  for (const child of root.children ?? []) {
    const top = compileNode(ctx, child, rootLayout, wrappers);
    ctx.statements.push(`\t\troot.appendChild(${top});`);
  }
  const key = jsString(sceneKey);
  const css = [rootCss(root, sceneKey), ...ctx.css].join('\n');
  const p = root.props ?? {};

  const lines: string[] = [
    `window.scenes[${key}] = Object.assign(Object.create(window.scenes.sceneBase ?? {}), {`,
    `\tvars: ${jsonCode(sceneVars(root))},`,
    '',
    '\tdom: null,',
    '',
    ...commentBlock('RENDER'),
    '\trender() {',
    '\t\tconst root = document.createElement("div");',
    `\t\troot.className = ${jsString(`${sceneKey}-container`)};`,
    '\t\troot.dataset.nodeId = "__root__";',
    '',
    '\t\tconst style = document.createElement("style");',
    `\t\tstyle.textContent = \`\n${escapeTemplateText(css)}\n\t\t\`;`,
    '\t\troot.appendChild(style);',
    ...ctx.statements,
    '',
    '\t\treturn root;',
    '\t},',
    '',
    ...commentBlock('ON MOUNTED'),
    '\tasync onMounted(root) {',
    '\t\tthis.root = root;',
    '\t\tthis.attachedScenes = [];',
    '\t\tthis.dom = {',
    '\t\t\troot,',
    ...ctx.domEntries.map((entry) => `\t\t\t${entry}`),
    '\t\t};',
    `\t\tthis._setupDomHelpers();${mountBlocks(ctx, with3d, withSpine).map((block) => `\n${block}`).join('')}`,
    '\t\t',
    ...(p.music ? [`\t\tAudioManager.PlayMusic(${jsString(audioNameFromPath(p.music))});`] : []),
    '\t\t',
    ...(p.ambient ? [`\t\tAudioManager.PlayAmbient(${jsString(audioNameFromPath(p.ambient))});`] : []),
    '\t},',
    '\tonUnmounted() {',
    `\t\tthis.onExit?.();${teardownLines(ctx, with3d, withSpine).map((line) => `\n${line}`).join('')}`,
    '\t},',
    ...scriptLines(root),
    '});',
    '',
    `SceneManager.Register(${key}, window.scenes[${key}]);`,
  ];
  return lines.join('\n');
}
