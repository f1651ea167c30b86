// The inline geometry and content styles of a node drawn on the canvas. Authored styling
// (fonts, colours, CSS lists, states, keyframes) reaches the nodes through the preview
// stylesheet instead; only what the node's own fields say is drawn here.
import type { SceneNode } from '../sceneTypes';
import { textStart } from './textStart';

export type CssMap = Record<string, string | number>;

const num = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
const str = (value: unknown, fallback = ''): string => (typeof value === 'string' && value !== '' ? value : fallback);

function length(value: number, unit: string | undefined): string {
  return unit === '%' ? `${value}%` : `${value}px`;
}

/** The transform of the parts that differ from their defaults, in a fixed order. */
export function nodeTransform(node: SceneNode): string {
  const parts: string[] = [];
  if (node.rotation) parts.push(`rotate(${node.rotation}deg)`);
  const sx = node.scaleX ?? 1;
  const sy = node.scaleY ?? 1;
  if (sx !== 1 || sy !== 1) parts.push(`scale(${sx}, ${sy})`);
  if (node.skewX) parts.push(`skewX(${node.skewX}deg)`);
  if (node.skewY) parts.push(`skewY(${node.skewY}deg)`);
  return parts.join(' ');
}

/** The wrapper's placement: absolute at x, y, or in the flow of a laid-out parent. */
export function wrapperStyle(node: SceneNode, parentLayout: string): CssMap {
  const style: CssMap = {
    width: length(node.w, node.wUnit),
    height: length(node.h, node.hUnit),
    zIndex: node.zIndex ?? 0,
    boxSizing: 'border-box',
    overflow: 'visible',
    pointerEvents: 'none',
  };
  if (parentLayout && parentLayout !== 'none') {
    style.position = 'relative';
    style.flexShrink = 0;
  } else {
    style.position = 'absolute';
    style.left = length(node.x, node.xUnit);
    style.top = length(node.y, node.yUnit);
  }
  const transform = nodeTransform(node);
  if (transform) style.transform = transform;
  const ox = node.originX ?? 50;
  const oy = node.originY ?? 50;
  if (ox !== 50 || oy !== 50) style.transformOrigin = `${ox}% ${oy}%`;
  return style;
}

/** The layout a container gives its children, or "none". */
export function childLayout(node: SceneNode): string {
  return node.type === 'container' ? str(node.props.layout, 'none') : 'none';
}

/** A container's own box: background, border, and the grid or flex layout of its children. */
export function containerStyle(node: SceneNode): CssMap {
  const p = node.props;
  const style: CssMap = {
    background: str(p.background, 'transparent'),
    borderRadius: `${num(p.borderRadius, 0)}px`,
    overflow: str(p.overflow, 'visible'),
  };
  const borderWidth = num(p.borderWidth, 0);
  if (borderWidth !== 0) style.border = `${borderWidth}px solid ${str(p.borderColor, '#fff')}`;
  const layout = str(p.layout, 'none');
  if (layout === 'grid') {
    style.display = 'grid';
    style.gridTemplateColumns = `repeat(${num(p.gridColumns, 3) || 3}, 1fr)`;
  } else if (layout === 'row' || layout === 'column') {
    style.display = 'flex';
    style.flexDirection = layout;
    style.flexWrap = p.wrap ? 'wrap' : 'nowrap';
  }
  if (layout !== 'none') {
    if (num(p.padding, 0) !== 0) style.padding = `${num(p.padding, 0)}px`;
    if (num(p.gap, 0) !== 0) style.gap = `${num(p.gap, 0)}px`;
    style.alignItems = str(p.alignItems, 'flex-start');
    style.justifyContent = str(p.justifyContent, 'flex-start');
  }
  return style;
}

/**
 * The text's box. Its font, size, weight, alignment, spacing, line height, colour and white
 * space come from the preview stylesheet, in the same rule and order as in the game.
 */
export const textBoxStyle: CssMap = {
  overflowWrap: 'break-word',
  wordBreak: 'break-word',
  overflow: 'hidden',
  userSelect: 'none',
  width: '100%',
  height: '100%',
};

/** The fewest characters the canvas draws of a text, whatever its box. */
export const DRAWN_TEXT_MIN = 4096;

/**
 * The part of a text's content that its box can show. The box clips its text, and a glyph
 * that shows takes at least one pixel of width on a line at least one pixel high, so no more
 * characters than the box has square pixels are ever seen: the rest is left out, which keeps
 * a pasted text of megabytes from being laid out whole on every edit. A size in percent
 * counts as that share of the stage.
 */
export function drawnText(content: string, node: SceneNode, stageW: number, stageH: number): string {
  const px = (value: number, unit: string | undefined, stage: number) => (unit === '%' ? (value * stage) / 100 : value);
  const area = Math.abs(px(node.w, node.wUnit, stageW) * px(node.h, node.hUnit, stageH));
  const cap = Math.max(DRAWN_TEXT_MIN, Number.isFinite(area) ? Math.ceil(area) : 0);
  return content.length > cap ? textStart(content, cap) : content;
}

/** The border image of a nine-sliced image: slices top, right, bottom, left. */
export function ninesliceStyle(node: SceneNode, url: string): CssMap {
  const p = node.props;
  const slices = [p.sliceTop, p.sliceRight, p.sliceBottom, p.sliceLeft].map((v) => num(v, 0));
  return {
    borderStyle: 'solid',
    borderImageSource: `url("${url}")`,
    borderImageSlice: `${slices.join(' ')}${p.fill === false ? '' : ' fill'}`,
    borderWidth: slices.map((v) => `${v}px`).join(' '),
    borderImageRepeat: str(p.borderRepeat, 'stretch'),
    background: 'none',
    boxSizing: 'border-box',
  };
}

export function imageFlip(node: SceneNode): string {
  const parts: string[] = [];
  if (node.props.flipH) parts.push('scaleX(-1)');
  if (node.props.flipV) parts.push('scaleY(-1)');
  return parts.join(' ');
}

export function textInputStyle(node: SceneNode): CssMap {
  const p = node.props;
  const family = str(p.fontFamily);
  return {
    width: '100%',
    height: '100%',
    boxSizing: 'border-box',
    background: 'rgba(255,255,255,0.08)',
    border: '1px solid rgba(255,255,255,0.2)',
    borderRadius: '4px',
    padding: p.multiline ? '6px 8px' : '0 8px',
    fontSize: `${num(p.fontSize, 0) || 13}px`,
    color: str(p.color, 'inherit'),
    fontFamily: family ? `'${family}', sans-serif` : 'sans-serif',
    overflow: str(p.overflow, 'hidden'),
    opacity: p.disabled ? 0.45 : 1,
    resize: 'none',
    pointerEvents: 'none',
  };
}

/** The last path segment, as a video placeholder shows it. */
export function fileNameOf(path: string): string {
  return path.split('/').pop() ?? path;
}

/** The badge of a button that changes scene or runs an action; null for other actions. */
export function buttonBadge(node: SceneNode): string | null {
  const target = str(node.props.actionTarget, '?');
  if (node.props.action === 'changeScene') return `→ ${target}`;
  if (node.props.action === 'runAction') return `⚡ ${target}`;
  return null;
}
