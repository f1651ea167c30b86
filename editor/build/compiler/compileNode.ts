// The element statements, CSS and mount lists of one scene node and its subtree.
import {
  animatorLayersToCss, buildAnimatorLayers, isTrackEnabled, normalizeAnimatedProperties, triggerTableStatements,
  type AnimatorClipSet, type AnimatorLayer,
} from '../../animation';
import type { NodeEvent, SceneNode } from '../../scene/sceneTypes';
import { assetKeyFromPath, normalizeAssetPath } from './assetPaths';
import { commentText, cssClass, cssNumber, cssUrl, escapeTemplateText, identifierSafe, isIdentifier, jsString, objectKey } from '../../codeText';
import type { CompilerTextStyle } from './compilerTypes';
import { callArgs, parseHandlerCall } from './handlerCall';
import { maskLayerCss } from './maskLayers';
import { isNineslice, nodeCss, nodeTagName, transformParts } from './nodeCss';

export type WrapperMap = Map<string, AnimatorLayer[]>;

export interface SubSceneInstance { domKey: string; localVar: string; ref: string; varValues: unknown }
export interface ParticleEmitter { domKey: string; config: Record<string, unknown> }
export interface Scene3dInstance { domKey: string; key: string }
export interface SpineInstance {
  domKey: string; skeletonKey: string; atlasKey: string;
  animation?: unknown; loop: boolean; backgroundColor?: unknown;
}

/** What the walk over a scene collects, in collection order. */
export interface CompileContext {
  textStyles: readonly CompilerTextStyle[];
  css: string[];
  statements: string[];
  domEntries: string[];
  subScenes: SubSceneInstance[];
  autoplay: string[];
  particles: ParticleEmitter[];
  scenes3d: Scene3dInstance[];
  spines: SpineInstance[];
  /** Local variable names already used in render. */
  usedVars: Set<string>;
}

/**
 * Names a node's local variable must never take: render's own locals and every global
 * that the generated code reaches (a local of that name would shadow it or, for
 * `document`, stop the script before it starts).
 */
const RESERVED_LOCALS = [
  'root', 'style', 'document', 'window', 'globalThis', 'self', 'Object', 'JSON', 'Math', 'String', 'Number',
  'Array', 'Promise', 'parseFloat', 'console', 'scenes', 'sceneBase', 'Store', 'Assets', 'Logger', 'log',
  'logWarning', 'logError', 'SceneManager', 'AudioManager', 'SaveManager', 'InputManager', 'DragDropManager',
  'Application', 'Revealer', 'ParticleEngine', 'Kv3dPlayer', 'mountSpinePlayer', 'delay', 'invoke', 'nextFrame',
  'appVersion', 'korvelVersion',
];

export function newCompileContext(textStyles: readonly CompilerTextStyle[]): CompileContext {
  return {
    textStyles, css: [], statements: [], domEntries: [], subScenes: [], autoplay: [], particles: [],
    scenes3d: [], spines: [], usedVars: new Set(RESERVED_LOCALS),
  };
}

/** `base`, or the first of base_2, base_3, ... that no other local of render has taken. */
function uniqueLocal(ctx: CompileContext, base: string): string {
  let name = base;
  for (let i = 2; ctx.usedVars.has(name); i++) name = `${base}_${i}`;
  ctx.usedVars.add(name);
  return name;
}

/** A local variable for a node: its identifier-safe id, made valid and unique when it is not. */
function allocateVar(ctx: CompileContext, id: string): string {
  const base = identifierSafe(id);
  return uniqueLocal(ctx, isIdentifier(base) ? base : `n_${base}`);
}

/** The local of one helper element of a node (its checkbox, label, layers): taken like a node's. */
function helperVar(ctx: CompileContext, v: string, suffix: string): string {
  return uniqueLocal(ctx, `${v}_${suffix}`);
}

function hasDomEntry(node: SceneNode): boolean {
  const p = node.props ?? {};
  if (node.type === 'scene') return typeof p.scenePath === 'string' && p.scenePath !== '';
  if (['animator', 'particles', 'scene3d', 'spine'].includes(node.type)) return true;
  return p.referenceable === true;
}

function canvasSize(value: unknown): number {
  return Math.max(1, Math.round(Number(value) || 0));
}

function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

function imageStatements(node: SceneNode, v: string, out: string[]): void {
  const p = node.props;
  if (isNineslice(node) || p.objectFit === 'tile') return;
  const src = normalizeAssetPath(p.src);
  if (node.children.length > 0) {
    if (src) out.push(`${v}.style.backgroundImage = ${jsString(cssUrl(src, "'"))};`);
    const size = p.objectFit === 'contain' ? 'contain' : p.objectFit === 'cover' ? 'cover' : '100% 100%';
    out.push(`${v}.style.backgroundSize = "${size}";`, `${v}.style.backgroundRepeat = "no-repeat";`, `${v}.style.backgroundPosition = "center";`);
    return;
  }
  if (src) out.push(`${v}.src = ${jsString(src)};`);
  if (isSet(p.alt)) out.push(`${v}.alt = ${jsString(p.alt)};`);
  if (node.userSelect !== false) out.push(`${v}.draggable = false;`);
  if (p.flipH || p.flipV) out.push(`${v}.style.transform = ${jsString(flippedTransform(node, p.flipH === true, p.flipV === true))};`);
}

/**
 * The node's own transform followed by the mirroring of its picture about the picture's
 * centre, so the flip happens inside the rotation, scale and skew (as the editor canvas
 * draws it) whatever the transform origin.
 */
function flippedTransform(node: SceneNode, flipH: boolean, flipV: boolean): string {
  const flip = flipH && flipV ? 'scaleX(-1) scaleY(-1)' : flipH ? 'scaleX(-1)' : 'scaleY(-1)';
  // Translations in percent are of the element's own box: the centre seen from the origin.
  const dx = 50 - Number(node.originX ?? 50);
  const dy = 50 - Number(node.originY ?? 50);
  const mirror = dx === 0 && dy === 0
    ? flip
    : `translate(${cssNumber(dx)}%, ${cssNumber(dy)}%) ${flip} translate(${cssNumber(-dx)}%, ${cssNumber(-dy)}%)`;
  return [...transformParts(node), mirror].join(' ');
}

function buttonStatements(node: SceneNode, v: string, out: string[]): void {
  const p = node.props;
  const src = normalizeAssetPath(p.src);
  const hover = normalizeAssetPath(p.hoverSrc);
  const press = normalizeAssetPath(p.pressSrc);
  const bg = (path: string) => `${v}.style.backgroundImage = ${jsString(cssUrl(path, "'"))};`;
  out.push(`${v}.type = "button";`);
  if (src) out.push(bg(src));
  if (hover) {
    out.push(`${v}.addEventListener("mouseenter", () => { ${bg(hover)} });`);
    out.push(`${v}.addEventListener("mouseleave", () => { ${bg(src)} });`);
  }
  if (press) {
    out.push(`${v}.addEventListener("mousedown", () => { ${bg(press)} });`);
    out.push(`${v}.addEventListener("mouseup",   () => { ${bg(hover || src)} });`);
  }
  if (p.action === 'changeScene' && isSet(p.actionTarget)) {
    out.push(`${v}.addEventListener("click", () => { SceneManager.SwitchScene(${jsString(p.actionTarget)}); });`);
  } else if (p.action === 'runAction') {
    const call = parseHandlerCall(p.actionTarget);
    if (call.name) out.push(`${v}.addEventListener("click", () => { this.${call.name}?.(${call.args}); });`);
  }
}

function sliderStatements(node: SceneNode, v: string, out: string[]): void {
  const p = node.props;
  const or = (value: unknown, fallback: number) => (isSet(value) ? value : fallback);
  out.push(
    `${v}.type = "range";`,
    `${v}.min = ${jsString(or(p.min, 0))};`,
    `${v}.max = ${jsString(or(p.max, 100))};`,
    `${v}.value = ${jsString(or(p.value, 50))};`,
    `${v}.step = ${jsString(or(p.step, 1))};`,
  );
  for (const [key, event] of [['action', 'input'], ['actionEnd', 'change']] as const) {
    const call = parseHandlerCall(p[key]);
    if (call.name) out.push(`${v}.addEventListener("${event}", () => { this.${call.name}?.(${callArgs(call, `parseFloat(${v}.value)`)}); });`);
  }
}

interface CheckboxLocals { cb: string; lbl: string }

function checkboxStatements(node: SceneNode, v: string, h: CheckboxLocals, out: string[]): void {
  const p = node.props;
  const label = isSet(p.label) ? String(p.label) : 'Option';
  out.push(`const ${h.cb} = document.createElement("input");`, `${h.cb}.type = "checkbox";`);
  if (p.checked) out.push(`${h.cb}.checked = true;`);
  out.push(
    `const ${h.lbl} = document.createElement("span");`,
    `${h.lbl}.textContent = \`${escapeTemplateText(label)}\`;`,
    `${v}.appendChild(${h.cb});`,
    `${v}.appendChild(${h.lbl});`,
  );
  const call = parseHandlerCall(p.changeAction);
  if (call.name) out.push(`${h.cb}.addEventListener("change", () => { this.${call.name}?.(${callArgs(call, `${h.cb}.checked`)}); });`);
}

function checkboxStyling(ctx: CompileContext, node: SceneNode, v: string, h: CheckboxLocals, out: string[]): void {
  const p = node.props;
  if (p.disabled) out.push(`${h.cb}.disabled = true;`);
  if (isSet(p.color)) out.push(`${h.lbl}.style.color = ${jsString(p.color)};`);
  if (isSet(p.fontFamily)) out.push(`${h.lbl}.style.fontFamily = ${jsString(`'${p.fontFamily}', sans-serif`)};`);
  if (isSet(p.fontSize)) out.push(`${h.lbl}.style.fontSize = ${jsString(`${p.fontSize}px`)};`);
  const box = normalizeAssetPath(p.checkboxSrc);
  if (!box) return;
  const size = Number(p.boxSize) || 18;
  const cbi = helperVar(ctx, v, 'cbi');
  out.push(
    `const ${cbi} = document.createElement("img");`,
    `${cbi}.src = ${jsString(box)}; ${cbi}.style.cssText = "width:${size}px;height:${size}px;object-fit:contain;";`,
    `${v}.replaceChild(${cbi}, ${h.cb});`,
  );
  const tick = normalizeAssetPath(p.tickSrc);
  if (!tick) return;
  const call = parseHandlerCall(p.changeAction);
  const onChange = call.name ? ` this.${call.name}?.(${callArgs(call, 'on')});` : '';
  const tki = helperVar(ctx, v, 'tki');
  out.push(
    `const ${tki} = document.createElement("img");`,
    `${tki}.src = ${jsString(tick)}; ${tki}.style.cssText = "width:${size}px;height:${size}px;object-fit:contain;display:${p.checked ? 'block' : 'none'};position:absolute;inset:0;";`,
    `${v}.insertBefore(${tki}, ${cbi});`,
    `${cbi}.addEventListener("click", () => { const on = ${tki}.style.display === "none"; ${tki}.style.display = on ? "block" : "none";${onChange} });`,
  );
}

function textInputStatements(node: SceneNode, v: string, out: string[]): void {
  const p = node.props;
  if (!p.multiline) out.push(`${v}.type = "text";`);
  if (isSet(p.placeholder)) out.push(`${v}.placeholder = \`${escapeTemplateText(String(p.placeholder))}\`;`);
  if (isSet(p.value)) out.push(`${v}.value = \`${escapeTemplateText(String(p.value))}\`;`);
  if (p.disabled) out.push(`${v}.disabled = true;`);
  const call = parseHandlerCall(p.changeAction);
  if (call.name) out.push(`${v}.addEventListener("input", () => { this.${call.name}?.(${callArgs(call, `${v}.value`)}); });`);
}

function eventStatements(node: SceneNode, v: string, out: string[]): void {
  const events = node.props?.events;
  if (!Array.isArray(events)) return;
  for (const e of events as NodeEvent[]) {
    if (!e || typeof e.event !== 'string' || (e.event as string) === '') continue;
    const call = parseHandlerCall(e.handler);
    if (!call.name) continue;
    out.push(`${v}.addEventListener(${jsString(e.event)}, (e) => { this.${call.name}?.(${call.args ? `${call.args}, e` : 'e'}); });`);
  }
}

function hasEnabledTrack(clipSet: AnimatorClipSet): boolean {
  return clipSet.clips.some((clip) => clip.properties.some(isTrackEnabled));
}

/**
 * Compiles one node below the root; returns the variable of its top element (its
 * outermost wrapper layer, else its own element).
 */
export function compileNode(ctx: CompileContext, node: SceneNode, parentLayout: string, wrappers: WrapperMap): string {
  const p = node.props ?? (node.props = {});
  const v = allocateVar(ctx, node.id);
  const domKey = identifierSafe(node.id);
  const cls = `scene-${node.id}`;
  const out: string[] = [];
  const clipSet = node.type === 'animator' ? normalizeAnimatedProperties(p.animatedProperties) : null;

  let css = nodeCss(node, cls, ctx.textStyles, parentLayout);
  if (clipSet && hasEnabledTrack(clipSet)) css += `\n${animatorLayersToCss(node.id, buildAnimatorLayers(node, clipSet))}`;
  const mask = maskLayerCss(node);
  if (mask) css += `\n${mask}`;
  ctx.css.push(css);

  out.push('', `// ${commentText(node.name)}`, `const ${v} = document.createElement("${nodeTagName(node)}");`);
  out.push(`${v}.className = ${jsString(node.visible === false ? `${cls} kv-hidden` : cls)};`);
  out.push(`${v}.dataset.nodeId = ${jsString(node.id)};`);

  if (node.type === 'text' && p.content !== undefined && p.content !== null) {
    out.push(`${v}.textContent = \`${escapeTemplateText(String(p.content))}\`;`);
  }
  if (node.type === 'image') {
    imageStatements(node, v, out);
    if (p.draggable) {
      out.push(`DragDropManager.registerDraggable(${v}, { dragGroup: ${jsString(p.dragGroup ?? '')}, dragReturnOnInvalidDrop: ${p.dragReturnOnInvalidDrop !== false} });`);
    }
  }
  if (node.type === 'button') buttonStatements(node, v, out);
  if (node.type === 'video') {
    const src = normalizeAssetPath(p.src);
    if (src) out.push(`${v}.src = ${jsString(src)};`);
    if (p.autoplay) out.push(`${v}.autoplay = true;`);
    if (p.loop) out.push(`${v}.loop = true;`);
  }
  if (node.type === 'particles' || node.type === 'scene3d') {
    out.push(`${v}.width = ${canvasSize(node.w)};`, `${v}.height = ${canvasSize(node.h)};`);
  }
  if (node.type === 'particles') {
    out.push(`${v}.dataset.particles = "true";`);
    ctx.particles.push({ domKey, config: { ...p, sprite: normalizeAssetPath(p.sprite) } });
  }
  if (node.type === 'scene3d' && isSet(p.scene3dPath)) ctx.scenes3d.push({ domKey, key: assetKeyFromPath(p.scene3dPath) });
  if (node.type === 'spine' && isSet(p.spineSkeletonPath) && isSet(p.spineAtlasPath)) {
    ctx.spines.push({
      domKey,
      skeletonKey: assetKeyFromPath(p.spineSkeletonPath),
      atlasKey: assetKeyFromPath(p.spineAtlasPath),
      animation: isSet(p.animation) ? p.animation : undefined,
      loop: p.loop !== false,
      backgroundColor: isSet(p.backgroundColor) ? p.backgroundColor : undefined,
    });
  }
  if (node.type === 'slider') sliderStatements(node, v, out);
  const checkbox = node.type === 'checkbox' ? { cb: helperVar(ctx, v, 'cb'), lbl: helperVar(ctx, v, 'lbl') } : null;
  if (checkbox) checkboxStatements(node, v, checkbox, out);
  if (node.type === 'textinput') textInputStatements(node, v, out);
  if (checkbox) checkboxStyling(ctx, node, v, checkbox, out);
  if (node.type === 'slider' && p.disabled) out.push(`${v}.disabled = true;`);
  eventStatements(node, v, out);

  let container = v;
  let childWrappers = wrappers;
  if (clipSet) {
    const { layers } = buildAnimatorLayers(node, clipSet);
    let i = 0;
    for (const layer of layers.filter((l) => !l.targetNodeId)) {
      const local = helperVar(ctx, v, `L${i}`);
      out.push(
        `const ${local} = document.createElement("div");`,
        `${local}.className = ${jsString(layer.layerClass)};`,
        `${container}.appendChild(${local});`,
      );
      container = local;
      i++;
    }
    const targeted = layers.filter((l) => l.targetNodeId);
    if (targeted.length > 0) {
      childWrappers = new Map([...wrappers].map(([id, list]) => [id, [...list]]));
      for (const layer of targeted) {
        const list = childWrappers.get(layer.targetNodeId!) ?? [];
        list.push(layer);
        childWrappers.set(layer.targetNodeId!, list);
      }
    }
    out.push(`${v}.dataset.animator = "true";`);
    if (clipSet.clips.length > 0) {
      const byName: Record<string, string> = {};
      for (const clip of clipSet.clips) byName[clip.name] = clip.id;
      out.push(`${v}.dataset.animatorClips = \`${escapeTemplateText(JSON.stringify(byName))}\`;`);
    }
    if (clipSet.defaultClipId) {
      out.push(`${v}.dataset.animatorDefaultClip = ${jsString(clipSet.defaultClipId)};`);
      const clip = clipSet.clips.find((c) => c.id === clipSet.defaultClipId);
      if (clip && clip.properties.some(isTrackEnabled)) ctx.autoplay.push(domKey);
    }
    out.push(...triggerTableStatements(v, clipSet, parseHandlerCall));
  }

  if (node.type === 'container' && p.isDropZone) {
    const call = parseHandlerCall(p.onDropAction);
    const onDrop = call.name ? `(data) => { this.${call.name}?.(${call.args}); }` : 'undefined';
    out.push(`DragDropManager.registerDropZone(${v}, { acceptGroups: ${jsString(p.acceptGroups ?? '')}, onDrop: ${onDrop}, highlightOnHover: ${p.highlightOnHover !== false} });`);
  }

  if (hasDomEntry(node)) ctx.domEntries.push(`${objectKey(domKey)}: root.querySelector(${jsString(`.${cssClass(cls)}`)}),`);
  if (node.type === 'scene' && isSet(p.scenePath)) {
    ctx.subScenes.push({ domKey, localVar: v, ref: assetKeyFromPath(p.scenePath), varValues: p.varValues ?? {} });
  }

  ctx.statements.push(...out.map((line) => (line === '' ? '' : `\t\t${line}`)));

  const layout = isSet(p.layout) && p.layout !== 'none' ? String(p.layout) : 'none';
  for (const child of node.children ?? []) {
    const top = compileNode(ctx, child, layout, childWrappers);
    ctx.statements.push(`\t\t${container}.appendChild(${top});`);
  }

  const own = wrappers.get(node.id);
  if (!own || own.length === 0) return v;
  let inner = v;
  for (let i = own.length - 1; i >= 0; i--) {
    const local = helperVar(ctx, v, `pW${i}`);
    ctx.statements.push(
      `\t\tconst ${local} = document.createElement("div");`,
      `\t\t${local}.className = ${jsString(own[i].layerClass)};`,
      `\t\t${local}.appendChild(${inner});`,
    );
    inner = local;
  }
  return inner;
}

