// The colour forms that colour tracks store (hex and rgb()/rgba()), and blending between them.

export interface RgbaColor {
  /** 0..255 */
  r: number;
  g: number;
  b: number;
  /** 0..1 */
  a: number;
}

const RGB_FUNCTION = /rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(?:,\s*(\d+(?:\.\d*)?|\.\d+)\s*)?\)/;
const HEX_COLOR = /^#([0-9a-f]{3}|[0-9a-f]{6}|[0-9a-f]{8})$/i;

/** Channels of an rgb()/rgba() colour found anywhere in the text, or of a #hex text; else null. */
export function parseCssColor(text: string): RgbaColor | null {
  const fn = RGB_FUNCTION.exec(text);
  if (fn) {
    return { r: Number(fn[1]), g: Number(fn[2]), b: Number(fn[3]), a: fn[4] === undefined ? 1 : Number(fn[4]) };
  }
  const hex = HEX_COLOR.exec(text.trim());
  if (!hex) return null;
  let digits = hex[1];
  if (digits.length === 3) digits = [...digits].map((d) => d + d).join('');
  const pair = (i: number) => parseInt(digits.slice(i * 2, i * 2 + 2), 16);
  return { r: pair(0), g: pair(1), b: pair(2), a: digits.length === 8 ? pair(3) / 255 : 1 };
}

function hexByte(value: number): string {
  return Math.min(255, Math.max(0, Math.round(value))).toString(16).padStart(2, '0');
}

/** The colour at t between two colour texts; a text that does not parse makes a step at 0.5. */
export function lerpColor(from: string, to: string, t: number): string {
  const a = parseCssColor(from);
  const b = parseCssColor(to);
  if (!a || !b) return t < 0.5 ? from : to;
  const mix = (x: number, y: number) => x + (y - x) * t;
  const rgb = '#' + hexByte(mix(a.r, b.r)) + hexByte(mix(a.g, b.g)) + hexByte(mix(a.b, b.b));
  const alpha = mix(a.a, b.a);
  return alpha >= 1 ? rgb : rgb + hexByte(alpha * 255);
}
