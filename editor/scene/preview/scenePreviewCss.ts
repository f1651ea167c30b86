// The style text that shows a scene's authored CSS live on one editor canvas. Everything is
// written under the canvas's own scope attribute, so two editor windows and the editor's own
// interface are never restyled, whatever a template, pack or imported project holds: node
// ids and state names are escaped as class names, and every selector, declaration and
// keyframes body goes through the scoping helper.

import { buildAnimatorLayers, buildMaskLayer, isTrackEnabled, normalizeAnimatedProperties } from '../../animation';
import { textDeclarations } from '../../build/compiler';
import { cssClass, stateToken } from '../../codeText';
import { balancedBody, gluedSelectorList, isContainedCss, safeKeyframes, splitTopLevel } from '../../shell/cssScoping';
import { findNode } from '../sceneTree';
import { ROOT_ID, type SceneNode } from '../sceneTypes';

/** The part of a project text style that the preview reads. */
export interface PreviewTextStyle {
  key: string;
  font?: string;
  css?: unknown;
  groups?: unknown;
  animations?: unknown;
}

export interface ScenePreviewInput {
  root: SceneNode;
  styles: readonly PreviewTextStyle[];
  /** Sub-scene roots by path: undefined while loading, null when unreadable. */
  instanceCache: ReadonlyMap<string, SceneNode | null | undefined>;
  /** Object URLs of image files by project path. */
  urlCache: ReadonlyMap<string, string>;
  /** The canvas's instance id, the value of its "data-se-id" attribute. */
  scope: string;
}

const TEXT_BEARING = new Set(['text', 'button', 'checkbox', 'textinput']);
const NO_POINTER_EVENTS = /^pointer-events\s*:\s*none\s*(!\s*important)?$/i;
const IMPORTANT = /!\s*important$/i;

const strings = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const records = (value: unknown): Record<string, unknown>[] =>
  (Array.isArray(value) ? value.filter((v): v is Record<string, unknown> => typeof v === 'object' && v !== null) : []);

/** The attribute selector on the canvas stage of one editor window. */
export function scopeAttribute(scope: string): string {
  return `[data-se-id="${scope.replace(/["\\]/g, '')}"]`;
}

/** Selector of a node's element inside the stage; the root is the stage itself. */
export function nodeSelector(scope: string, id: string): string {
  const stage = scopeAttribute(scope);
  return id === ROOT_ID ? `${stage}.scene-node-__root__` : `${stage} .${cssClass(`scene-node-${id}`)}`;
}

function pieces(list: readonly string[]): string[] {
  return list
    .flatMap((entry) => splitTopLevel(entry, ';'))
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '' && isContainedCss(piece));
}

/**
 * An author's declaration list as the preview applies it: each declaration made important so
 * that it beats the canvas's inline styles, except "pointer-events: none", which would make
 * the node unreachable in the editor.
 */
export function normalizeDeclarations(list: readonly string[]): string {
  return pieces(list)
    .filter((piece) => !NO_POINTER_EVENTS.test(piece))
    .map((piece) => (IMPORTANT.test(piece) ? piece : `${piece} !important`))
    .join('; ');
}

/** Declarations as they stand, joined; those that could leave their rule are dropped. */
function plainDeclarations(list: readonly string[]): string {
  return pieces(list).join('; ');
}

function rule(selector: string, body: string): string {
  return selector && body ? `${selector} { ${body} }` : '';
}

/** The node that an image masks, or null when it masks nothing that exists. */
export function maskTargetFor(node: SceneNode, root: SceneNode): string | null {
  if (node.type !== 'image') return null;
  const props = node.props ?? {};
  if (props.nineslice === true) return null;
  const mode = props.maskMode;
  const target = props.maskTargetId;
  if (typeof mode !== 'string' || mode === '' || mode === 'none') return null;
  if (typeof target !== 'string' || target === '' || !text(props.src)) return null;
  return findNode(root, target) ? target : null;
}

function fontDeclaration(family: string): string {
  return `font-family: '${family.replace(/['\\\n\r]/g, '')}', serif`;
}

/**
 * What the game page gives every scene before any style: the body's family, the app's
 * colour and the browser's own text defaults, so that the editor's interface styles never
 * show through a node that sets none of them. Its selector is weaker than the base rule's.
 */
function gamePageRule(scope: string): string {
  return rule(scopeAttribute(scope), [
    'font-family: Arial, sans-serif', 'color: white', 'font-size: 16px', 'font-weight: normal', 'font-style: normal',
    'line-height: normal', 'letter-spacing: normal', 'text-align: start', 'white-space: normal',
  ].join('; '));
}

/** The base rule from the project's "base" text style, or the empty string. */
function baseRule(input: Pick<ScenePreviewInput, 'styles' | 'scope'>): string {
  const base = input.styles.find((style) => style.key === 'base');
  if (!base) return '';
  const declarations = [
    ...(base.font ? [fontDeclaration(base.font)] : []),
    ...pieces(strings(base.css)),
  ];
  return declarations.length ? `${rule(nodeSelector(input.scope, ROOT_ID), declarations.join('; '))}\n` : '';
}

function groupRules(selector: string, groups: unknown): string[] {
  return records(groups).map((group) => {
    const css = strings(group.css);
    if (!text(group.selector) || css.length === 0) return '';
    return rule(gluedSelectorList(text(group.selector), selector), normalizeDeclarations(css));
  });
}

function keyframesRules(animations: unknown, keyField: 'key', bodyField: string): string[] {
  return records(animations).map((entry) => {
    const key = text(entry[keyField]);
    const body = text(entry[bodyField]);
    return key && body ? safeKeyframes(key, body) : '';
  });
}

function animatorRules(node: SceneNode, scope: string): string[] {
  const clipSet = normalizeAnimatedProperties(node.props?.animatedProperties);
  const hasTrack = clipSet.clips.some((clip) => (clip.properties ?? []).some(isTrackEnabled));
  if (!hasTrack) return [];
  const stage = scopeAttribute(scope);
  const own = nodeSelector(scope, node.id);
  return buildAnimatorLayers(node, clipSet).layers.flatMap((layer) => {
    const layerClass = `.${cssClass(layer.layerClass)}`;
    const playing = `${own}.${cssClass(`scene-${node.id}--playing-${layer.clipId}`)} ${layerClass}`;
    return [
      isContainedCss(layer.baseDecl) ? rule(`${stage} ${layerClass}`, layer.baseDecl) : '',
      isContainedCss(layer.playingDecl) ? rule(playing, layer.playingDecl) : '',
      balancedBody(layer.keyframesCss) ?? '',
    ];
  });
}

/**
 * The rules of one node of the edited tree without those of its children: the rules of a scene
 * instance's own tree are its instance node's. Nodes of the edited tree sit in no instance, so
 * the chain of instanced scenes is empty for them.
 */
export function ownNodeRules(node: SceneNode, input: ScenePreviewInput, chain: ReadonlySet<string> = new Set()): string[] {
  const { scope } = input;
  const props = node.props ?? {};
  const isRoot = node.id === ROOT_ID;
  const S = nodeSelector(scope, node.id);
  const out: string[] = [];

  if (!isRoot) {
    out.push(`${S} { transform-origin: ${Number(node.originX ?? 50)}% ${Number(node.originY ?? 50)}% !important; }`);
  }

  const style = node.type === 'text' && text(props.styleKey)
    ? input.styles.find((s) => s.key === props.styleKey) ?? null
    : null;
  if (node.type === 'text') {
    out.push(rule(S, plainDeclarations(textDeclarations(props, style ?? undefined))));
  } else if (TEXT_BEARING.has(node.type)) {
    const declarations: string[] = [];
    if (text(props.fontFamily)) declarations.push(fontDeclaration(text(props.fontFamily)));
    if (text(props.color)) declarations.push(`color: ${text(props.color)}`);
    out.push(rule(S, plainDeclarations(declarations)));
  }

  if (node.type === 'textinput' && text(props.placeholderColor)) {
    out.push(rule(`${S} ::placeholder`, plainDeclarations([`color: ${text(props.placeholderColor)} !important`])));
  }

  const css = strings(props.css);
  if (css.length) out.push(rule(S, normalizeDeclarations(css)));

  if (style) {
    out.push(...groupRules(S, style.groups));
    out.push(...keyframesRules(style.animations, 'key', 'animation'));
  }

  out.push(...groupRules(S, props.groups));

  if (isRoot) out.push(...keyframesRules(props.animations, 'key', 'animation'));

  for (const state of records(props.states)) {
    const name = text(state.name);
    const stateCss = strings(state.css);
    if (!name || stateCss.length === 0) continue;
    out.push(rule(`${S}.${cssClass(`scene-${node.id}--${stateToken(name)}`)}`, normalizeDeclarations(stateCss)));
  }

  if (node.type === 'animator' && !isRoot) out.push(...animatorRules(node, scope));

  const maskTarget = maskTargetFor(node, input.root);
  if (maskTarget) {
    const src = text(props.src);
    const layer = buildMaskLayer(node, maskTarget, input.urlCache.get(src) ?? src);
    out.push(rule(`${scopeAttribute(scope)} .${cssClass(layer.layerClass)}`, layer.baseDecl));
  }

  const scenePath = text(props.scenePath);
  if (node.type === 'scene' && scenePath && !chain.has(scenePath)) {
    const subRoot = input.instanceCache.get(scenePath);
    if (subRoot) {
      const deeper = new Set(chain).add(scenePath);
      for (const child of subRoot.children) out.push(...nodeRules(child, input, deeper));
    }
  }
  return out;
}

function nodeRules(node: SceneNode, input: ScenePreviewInput, chain: ReadonlySet<string>): string[] {
  const out = ownNodeRules(node, input, chain);
  for (const child of node.children) out.push(...nodeRules(child, input, chain));
  return out;
}

/** The rules that come before every node's: the game page's defaults and the base style. */
export function leadingRules(input: Pick<ScenePreviewInput, 'styles' | 'scope'>): string[] {
  return [gamePageRule(input.scope), baseRule(input)];
}

/** The whole preview style text of a scene. */
export function buildScenePreviewCss(input: ScenePreviewInput): string {
  return [...leadingRules(input), ...nodeRules(input.root, input, new Set())].filter((piece) => piece !== '').join('\n');
}
