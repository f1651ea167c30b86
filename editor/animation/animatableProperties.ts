// The properties an animator track can animate, in table order (the order also picks
// each track's colour in the animation window).

export type AnimatablePropertyKind = 'number' | 'color';
export type AnimatablePropertyUnit = '' | 'px' | 'deg';

export interface AnimatableProperty {
  key: string;
  label: string;
  kind: AnimatablePropertyKind;
  unit: AnimatablePropertyUnit;
  /** The editor's value range; number rows only. */
  defaultMin?: number;
  defaultMax?: number;
  defaultValue: number | string;
  /** The CSS property that the track's layer animates. */
  cssLayerProp: string;
  toCssValue: (value: number | string) => string;
}

export const TRACK_COLORS: readonly string[] = [
  '#f43f5e', '#f59e0b', '#22d3ee', '#4ade80', '#a78bfa', '#f472b6',
  '#60a5fa', '#34d399', '#fb923c', '#c084fc', '#facc15',
];

/** Pixel height of one track row in the animation window. */
export const DOPE_SHEET_ROW_HEIGHT = 29;

const plain = (v: number | string): string => `${v}`;
// Number rows write their values through Number(): a damaged file cannot put CSS there.
const numeric = (v: number | string): string => `${Number(v)}`;
const wrap = (fn: string, unit: string) => (v: number | string): string => `${fn}(${Number(v)}${unit})`;

function numberRow(
  key: string, label: string, unit: AnimatablePropertyUnit, min: number, max: number, defaultValue: number,
  cssLayerProp: string, toCssValue: (v: number | string) => string,
): AnimatableProperty {
  return { key, label, kind: 'number', unit, defaultMin: min, defaultMax: max, defaultValue, cssLayerProp, toCssValue };
}

function colorRow(key: string, label: string, cssLayerProp: string): AnimatableProperty {
  return { key, label, kind: 'color', unit: '', defaultValue: '#ffffff', cssLayerProp, toCssValue: plain };
}

export const ANIMATABLE_PROPERTIES: readonly AnimatableProperty[] = [
  numberRow('opacity', 'Opacity', '', 0, 1, 1, 'opacity', numeric),
  numberRow('x', 'X', 'px', -200, 200, 0, 'transform', wrap('translateX', 'px')),
  numberRow('y', 'Y', 'px', -200, 200, 0, 'transform', wrap('translateY', 'px')),
  numberRow('scaleX', 'Scale X', '', 0, 2, 1, 'transform', wrap('scaleX', '')),
  numberRow('scaleY', 'Scale Y', '', 0, 2, 1, 'transform', wrap('scaleY', '')),
  numberRow('rotation', 'Rotation', 'deg', -180, 180, 0, 'transform', wrap('rotate', 'deg')),
  numberRow('skewX', 'Skew X', 'deg', -45, 45, 0, 'transform', wrap('skewX', 'deg')),
  numberRow('skewY', 'Skew Y', 'deg', -45, 45, 0, 'transform', wrap('skewY', 'deg')),
  colorRow('backgroundColor', 'Background Colour', 'background-color'),
  colorRow('color', 'Colour', 'color'),
  numberRow('blur', 'Blur', 'px', 0, 20, 0, 'filter', wrap('blur', 'px')),
  numberRow('brightness', 'Brightness', '', 0, 2, 1, 'filter', wrap('brightness', '')),
  numberRow('contrast', 'Contrast', '', 0, 2, 1, 'filter', wrap('contrast', '')),
  numberRow('saturate', 'Saturate', '', 0, 3, 1, 'filter', wrap('saturate', '')),
  numberRow('grayscale', 'Grayscale', '', 0, 1, 0, 'filter', wrap('grayscale', '')),
  numberRow('hueRotate', 'Hue Rotate', 'deg', -180, 180, 0, 'filter', wrap('hue-rotate', 'deg')),
  colorRow('borderColor', 'Border Colour', 'border-color'),
];

/** The row of a property key; an unknown key is an error the build reports as a failed scene. */
export function getAnimatableProperty(key: string): AnimatableProperty {
  const row = ANIMATABLE_PROPERTIES.find((p) => p.key === key);
  if (!row) throw new Error(`Unknown animatable property: ${key}`);
  return row;
}

/** The colour of a property's track; an unknown key counts as index -1 (the last colour). */
export function getTrackColor(key: string): string {
  const index = ANIMATABLE_PROPERTIES.findIndex((p) => p.key === key);
  const n = TRACK_COLORS.length;
  return TRACK_COLORS[((index % n) + n) % n];
}
