import type { SceneNode } from '../../scene/sceneTypes';
import { normalizeAssetPath } from './assetPaths';
import { cssClass, cssNumber as n, cssUrl } from '../../codeText';
import type { CompilerTextStyle } from './compilerTypes';
import { declarationLines, groupRules, keyframesBlocks, ruleBlock, stateRules } from './cssRules';

type Props = Record<string, unknown>;

function isSet(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

function unit(u: unknown): string {
  return u === '%' ? '%' : 'px';
}

export function isNineslice(node: SceneNode): boolean {
  return node.type === 'image' && node.props?.nineslice === true;
}

function containerDecls(p: Props): string[] {
  const d: string[] = [];
  if (isSet(p.background)) d.push(`background: ${p.background};`);
  if (isSet(p.borderRadius) && Number(p.borderRadius) !== 0) d.push(`border-radius: ${n(p.borderRadius)}px;`);
  d.push(`overflow: ${isSet(p.overflow) ? p.overflow : 'visible'};`);
  if (isSet(p.borderWidth) && Number(p.borderWidth) !== 0) d.push(`border: ${n(p.borderWidth)}px solid ${isSet(p.borderColor) ? p.borderColor : '#fff'};`);
  const layout = p.layout;
  if (isSet(layout) && layout !== 'none') {
    if (layout === 'grid') {
      d.push('display: grid;', `grid-template-columns: repeat(${isSet(p.gridColumns) ? n(p.gridColumns) : 3}, 1fr);`);
    } else if (layout === 'row' || layout === 'column') {
      d.push('display: flex;', `flex-direction: ${layout};`);
      if (p.wrap) d.push('flex-wrap: wrap;');
    }
    const setAndNotZero = (v: unknown) => isSet(v) && v !== 0;
    if (setAndNotZero(p.padding)) d.push(`padding: ${n(p.padding)}px;`);
    if (setAndNotZero(p.gap)) d.push(`gap: ${n(p.gap)}px;`);
    if (setAndNotZero(p.alignItems)) d.push(`align-items: ${p.alignItems};`);
    if (setAndNotZero(p.justifyContent)) d.push(`justify-content: ${p.justifyContent};`);
  }
  return d;
}

/**
 * A text node's font and colour declarations in the order the game applies them: the
 * node's own fields, then its text style, whose lines come later in the same rule and so win.
 * The editor canvas draws text with these same declarations.
 */
export function textDeclarations(p: Props, style: Pick<CompilerTextStyle, 'font'> & { css?: unknown } | undefined): string[] {
  const d: string[] = [];
  if (isSet(p.fontFamily)) d.push(`font-family: ${p.fontFamily};`);
  if (isSet(p.fontSize)) d.push(`font-size: ${n(p.fontSize)}px;`);
  if (isSet(p.fontWeight)) d.push(`font-weight: ${p.fontWeight};`);
  if (isSet(p.fontStyle) && p.fontStyle !== 'normal') d.push(`font-style: ${p.fontStyle};`);
  if (isSet(p.color)) d.push(`color: ${p.color};`);
  if (isSet(p.textAlign)) d.push(`text-align: ${p.textAlign};`);
  if (isSet(p.lineHeight)) d.push(`line-height: ${p.lineHeight};`);
  if (isSet(p.letterSpacing) && Number(p.letterSpacing) !== 0) d.push(`letter-spacing: ${n(p.letterSpacing)}em;`);
  d.push('white-space: pre-line;');
  if (style) {
    if (style.font) d.push(`font-family: '${style.font}', serif;`);
    d.push(...declarationLines(style.css));
  }
  return d;
}

function imageDecls(node: SceneNode, p: Props): string[] {
  const src = normalizeAssetPath(p.src);
  if (isNineslice(node)) {
    const d: string[] = [];
    if (src) {
      const slice = (v: unknown) => (isSet(v) ? n(v) : '10');
      const [t, r, b, l] = [slice(p.sliceTop), slice(p.sliceRight), slice(p.sliceBottom), slice(p.sliceLeft)];
      d.push(
        `border-image-source: ${cssUrl(src)};`,
        `border-image-slice: ${t} ${r} ${b} ${l}${p.fill === false ? '' : ' fill'};`,
        `border-image-width: ${t}px ${r}px ${b}px ${l}px;`,
        `border-image-repeat: ${isSet(p.borderRepeat) ? p.borderRepeat : 'stretch'};`,
        'border-image-outset: 0;',
      );
    }
    d.push('background: transparent;');
    return d;
  }
  if (p.objectFit === 'tile') {
    const d = ['display: block;'];
    if (src) d.push(`background-image: ${cssUrl(src)};`);
    d.push('background-repeat: repeat;', 'background-size: auto;');
    return d;
  }
  const d = ['display: block;'];
  if (isSet(p.objectFit)) d.push(`object-fit: ${p.objectFit};`);
  return d;
}

function buttonDecls(p: Props): string[] {
  const fit = p.objectFit;
  const size = fit === 'fill' ? '100% 100%' : fit === 'none' ? 'auto' : isSet(fit) ? String(fit) : 'contain';
  return [
    'display: block;', 'cursor: pointer;', 'border: none; background-color: transparent; padding: 0;',
    '-webkit-appearance: none; appearance: none;', 'font: inherit;', 'color: inherit;',
    'background-repeat: no-repeat;', 'background-position: center;', `background-size: ${size};`,
  ];
}

function typeDecls(node: SceneNode, style: CompilerTextStyle | undefined): string[] {
  const p = node.props ?? {};
  switch (node.type) {
    case 'container': return containerDecls(p);
    case 'text': return textDeclarations(p, style);
    case 'image': return imageDecls(node, p);
    case 'video': return ['display: block;', ...(isSet(p.objectFit) ? [`object-fit: ${p.objectFit};`] : [])];
    case 'button': return buttonDecls(p);
    case 'slider': {
      const d: string[] = [];
      if (isSet(p.trackSrc) || isSet(p.handleSrc)) d.push('-webkit-appearance: none; appearance: none;');
      d.push(`cursor: ${p.disabled ? 'not-allowed' : 'pointer'};`);
      if (p.disabled) d.push('opacity: 0.45; pointer-events: none;');
      return d;
    }
    case 'checkbox': {
      const d = ['display: flex; align-items: center; gap: 8px;', `cursor: ${p.disabled ? 'not-allowed' : 'pointer'}; user-select: none;`];
      if (p.disabled) d.push('opacity: 0.45; pointer-events: none;');
      return d;
    }
    case 'scene': return [`overflow: ${isSet(p.overflow) ? p.overflow : 'visible'};`];
    case 'textinput': {
      const d = ['box-sizing: border-box;', 'background: rgba(255,255,255,0.08);', 'border: 1px solid rgba(255,255,255,0.2);', 'border-radius: 4px;'];
      if (isSet(p.color)) d.push(`color: ${p.color};`);
      d.push(`padding: ${p.multiline ? '6px 8px' : '0 8px'};`);
      if (isSet(p.fontFamily)) d.push(`font-family: '${p.fontFamily}', sans-serif;`);
      d.push(`font-size: ${isSet(p.fontSize) && p.fontSize !== 0 ? n(p.fontSize) : 13}px; outline: none; resize: none;`);
      d.push(`overflow: ${isSet(p.overflow) ? p.overflow : 'hidden'};`);
      if (p.disabled) d.push('opacity: 0.45; pointer-events: none; cursor: not-allowed;');
      return d;
    }
    default: return [];
  }
}

/** The parts of a node's transform that differ from the defaults, in their order. */
export function transformParts(node: SceneNode): string[] {
  const parts: string[] = [];
  if (node.rotation && node.rotation !== 0) parts.push(`rotate(${n(node.rotation)}deg)`);
  const sx = node.scaleX ?? 1;
  const sy = node.scaleY ?? 1;
  if (sx !== 1 || sy !== 1) parts.push(`scale(${n(sx)}, ${n(sy)})`);
  if (node.skewX && node.skewX !== 0) parts.push(`skewX(${n(node.skewX)}deg)`);
  if (node.skewY && node.skewY !== 0) parts.push(`skewY(${n(node.skewY)}deg)`);
  return parts;
}

function commonDecls(node: SceneNode, parentLayout: string): string[] {
  const d: string[] = [];
  d.push(node.type === 'scene' || node.type === 'scene3d' || node.type === 'spine' ? 'pointer-events: none;' : 'pointer-events: auto;');
  if (parentLayout !== 'none') {
    d.push('position: relative;', 'flex-shrink: 0;');
  } else {
    d.push('position: absolute;', `left: ${n(node.x)}${unit(node.xUnit)};`, `top: ${n(node.y)}${unit(node.yUnit)};`);
  }
  d.push(`width: ${n(node.w)}${unit(node.wUnit)};`, `height: ${n(node.h)}${unit(node.hUnit)};`);
  if (typeof node.opacity === 'number' && node.opacity < 1) d.push(`opacity: ${n(node.opacity)};`);
  if (node.zIndex && node.zIndex !== 0) d.push(`z-index: ${n(node.zIndex)};`);
  const parts = transformParts(node);
  if (parts.length > 0) d.push(`transform: ${parts.join(' ')};`);
  const ox = node.originX ?? 50;
  const oy = node.originY ?? 50;
  if (ox !== 50 || oy !== 50) d.push(`transform-origin: ${n(ox)}% ${n(oy)}%;`);
  if (node.userSelect !== false) d.push('user-select: none;');
  return d;
}

export function findTextStyle(node: SceneNode, textStyles: readonly CompilerTextStyle[]): CompilerTextStyle | undefined {
  const key = node.props?.styleKey;
  if (node.type !== 'text' || !isSet(key)) return undefined;
  return textStyles.find((s) => s.key === key);
}

/**
 * One node's rule and the rules that belong to it (style groups, keyframes, its own
 * groups and states, pseudo-element rules). Animator layers and mask layers are added
 * by the caller, which owns the normalised clip set.
 */
export function nodeCss(node: SceneNode, className: string, textStyles: readonly CompilerTextStyle[], parentLayout: string): string {
  const selector = `.${cssClass(className)}`;
  const style = findTextStyle(node, textStyles);
  const p = node.props ?? {};
  const declarations = [...commonDecls(node, parentLayout), ...typeDecls(node, style), ...declarationLines(p.css)];
  const blocks = [ruleBlock(selector, declarations)];
  if (style) {
    blocks.push(...groupRules(selector, style.groups), ...keyframesBlocks(style.animations));
  }
  blocks.push(...groupRules(selector, p.groups), ...stateRules(className, p.states));
  if (node.type === 'slider') {
    if (isSet(p.trackSrc)) blocks.push(`\t\t${selector}::-webkit-slider-runnable-track { background: ${cssUrl(normalizeAssetPath(p.trackSrc))} center/100% 100% no-repeat; }`);
    if (isSet(p.handleSrc)) blocks.push(`\t\t${selector}::-webkit-slider-thumb { -webkit-appearance: none; width: 24px; height: 24px; background: ${cssUrl(normalizeAssetPath(p.handleSrc))} center/contain no-repeat; border: none; margin-top: -10px; }`);
  }
  if (node.type === 'button') blocks.push(`\t\t${selector}::-moz-focus-inner { border: 0; padding: 0; }`);
  if (node.type === 'textinput' && isSet(p.placeholderColor)) blocks.push(`\t\t${selector}::placeholder { color: ${p.placeholderColor}; }`);
  return blocks.join('\n');
}

/** The element tag of a node. */
export function nodeTagName(node: SceneNode): string {
  const p = node.props ?? {};
  switch (node.type) {
    case 'image': return isNineslice(node) || p.objectFit === 'tile' || node.children.length > 0 ? 'div' : 'img';
    case 'button': return 'button';
    case 'video': return 'video';
    case 'slider': return 'input';
    case 'checkbox': return 'label';
    case 'textinput': return p.multiline ? 'textarea' : 'input';
    case 'particles':
    case 'scene3d': return 'canvas';
    default: return 'div';
  }
}
