// The arithmetic behind numField: what it shows, where its bar's fill ends, and how a bar
// position becomes a value. Kept apart from the component so it is tested without a DOM.

/** Digits after the decimal point in the text of a step (0.25 → 2, 1e-7 → 7). */
export function stepDecimals(step: number): number {
  const text = String(step);
  const [mantissa, exponent] = text.toLowerCase().split('e');
  const fraction = mantissa.split('.')[1]?.length ?? 0;
  return Math.max(0, fraction - Number(exponent ?? 0));
}

/** Rounds to a number of decimals without the binary leftovers of a plain multiplication. */
export function roundTo(value: number, decimals: number): number {
  return Number(value.toFixed(Math.min(100, Math.max(0, decimals))));
}

/** A bar value snapped to the step and written with the step's decimals; step 0 does not snap. */
export function snapToStep(value: number, step: number): number {
  if (step === 0) return value;
  return roundTo(Math.round(value / step) * step, stepDecimals(step));
}

/** The text shown while not editing: rounded to `decimals`, trailing zeros dropped. */
export function shownText(value: number, decimals: number, editing: boolean): string {
  return editing ? String(value) : String(roundTo(value, decimals));
}

/** The field's numeric value while typing: 0 for anything that is not a number. */
export function typedValue(text: string): number {
  const value = Number(text);
  return Number.isFinite(value) ? value : 0;
}

/** The bar's fill as a percentage of its width, clamped to 0..100. */
export function fillPercent(value: number, min: number, max: number): number {
  if (max === min) return 0;
  return Math.min(100, Math.max(0, ((value - min) / (max - min)) * 100));
}

export interface BarGeometry {
  left: number;
  width: number;
}

/** The value under the pointer on the bar, within min..max. */
export function valueAtPointer(pointerX: number, bar: BarGeometry, min: number, max: number): number {
  const fraction = bar.width > 0 ? Math.min(1, Math.max(0, (pointerX - bar.left) / bar.width)) : 0;
  return min + fraction * (max - min);
}

/** The fine (Shift) drag: a tenth of the range per bar width moved, free to leave min..max. */
export function fineDragValue(startValue: number, startX: number, pointerX: number, barWidth: number, min: number, max: number): number {
  if (barWidth <= 0) return startValue;
  return startValue + ((pointerX - startX) / barWidth) * (max - min) * 0.1;
}
