// Colour texts as colorPicker reads and writes them. The picker's own forms are the rgb()/rgba()
// functions with comma-separated whole numbers and the three hex lengths; what it cannot read
// is reported as null so the caller keeps the author's text instead of inventing a colour.

export interface Rgba {
  r: number;
  g: number;
  b: number;
  /** Opacity 0..1. */
  a: number;
}

export const WHITE = '#ffffff';

const RGB_FUNCTION = /^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d*\.?\d+)\s*)?\)$/i;
const HEX = /^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i;

/** The colour of a text in one of the picker's own forms, or null for anything else. */
export function parseColor(text: string | null | undefined): Rgba | null {
  const value = (text ?? '').trim();
  const rgb = RGB_FUNCTION.exec(value);
  if (rgb) {
    const alpha = rgb[4] === undefined ? 1 : Number(rgb[4]);
    return { r: Number(rgb[1]), g: Number(rgb[2]), b: Number(rgb[3]), a: clamp(alpha, 0, 1) };
  }
  const hex = HEX.exec(value);
  if (!hex) return null;
  let digits = hex[1];
  if (digits.length === 3) digits = [...digits].map((digit) => digit + digit).join('');
  const byte = (index: number) => parseInt(digits.slice(index, index + 2), 16);
  return { r: byte(0), g: byte(2), b: byte(4), a: digits.length === 8 ? byte(6) / 255 : 1 };
}

function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

function hexByte(value: number): string {
  return Math.round(clamp(value, 0, 255)).toString(16).padStart(2, '0');
}

/** #rrggbb when opaque, else #rrggbbaa with aa = round(opacity × 255). */
export function writeColor({ r, g, b, a }: Rgba): string {
  const rgb = `#${hexByte(r)}${hexByte(g)}${hexByte(b)}`;
  if (a >= 1) return rgb;
  return rgb + hexByte(Math.round(clamp(a, 0, 1) * 255));
}

/** The six-digit form the native colour chooser shows (it has no opacity). */
export function opaqueHex(color: Rgba): string {
  return writeColor({ ...color, a: 1 });
}

/** Whether a value is a gradient text rather than a colour. */
export function isGradientText(value: string | null | undefined): boolean {
  return /^\s*(linear|radial)-gradient\(/i.test(value ?? '');
}

/**
 * What a picker can do with a value: `color` is its colour when the picker's own forms, or the
 * browser's reading of the text (`normalise`), understand it; null means "keep the text".
 */
export function resolveColor(value: string | null | undefined, normalise: (text: string) => string | null): Rgba | null {
  const own = parseColor(value);
  if (own || !value?.trim()) return own;
  const normalised = normalise(value.trim());
  return normalised ? parseColor(normalised) : null;
}
