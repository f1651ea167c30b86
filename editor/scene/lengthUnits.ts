import type { LengthUnit } from './sceneTypes';

export const LENGTH_UNITS: readonly LengthUnit[] = ['px', '%'];

export function toPx(value: number, unit: LengthUnit | undefined, parentSize: number): number {
  return unit === '%' ? (value / 100) * parentSize : value;
}

export function fromPx(px: number, unit: LengthUnit | undefined, parentSize: number): number {
  if (unit !== '%') return px;
  return parentSize === 0 ? 0 : (px / parentSize) * 100;
}

export function convertLength(value: number, fromUnit: LengthUnit | undefined, toUnit: LengthUnit | undefined, parentSize: number): number {
  const from = fromUnit ?? 'px';
  const to = toUnit ?? 'px';
  if (from === to) return value;
  return fromPx(toPx(value, from, parentSize), to, parentSize);
}
