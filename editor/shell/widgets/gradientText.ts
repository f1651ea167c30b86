// Gradient texts as gradientEditor reads and writes them: a linear gradient with an angle or a
// circular radial gradient, each with colour stops at percentages.

export type GradientType = 'linear' | 'radial';

export interface GradientStop {
  color: string;
  /** Percent 0..100. */
  position: number;
}

export interface Gradient {
  type: GradientType;
  /** Degrees; only linear gradients write it. */
  angle: number;
  stops: GradientStop[];
}

export const DEFAULT_ANGLE = 90;

export function defaultStops(): GradientStop[] {
  return [{ color: '#ffffff', position: 0 }, { color: '#000000', position: 100 }];
}

const WHOLE = /^\s*(linear|radial)-gradient\(([\s\S]*)\)\s*;?\s*$/i;
const LEADING_ANGLE = /^\s*(-?\d*\.?\d+)\s*deg\s*,/i;
const LEADING_CIRCLE = /^\s*circle\s*,/i;
const POSITIONED = /^([\s\S]*?\S)\s+(-?\d*\.?\d+)%$/;

/** Splits at commas that are not inside parentheses, dropping blank parts. */
export function splitTopLevel(body: string): string[] {
  const parts: string[] = [];
  let depth = 0;
  let current = '';
  for (const char of body) {
    if (char === '(') depth += 1;
    else if (char === ')') depth = Math.max(0, depth - 1);
    if (char === ',' && depth === 0) {
      parts.push(current);
      current = '';
    } else {
      current += char;
    }
  }
  parts.push(current);
  return parts.map((part) => part.trim()).filter((part) => part !== '');
}

interface GradientParts {
  type: GradientType;
  angle: number;
  parts: string[];
}

function readParts(text: string): GradientParts | null {
  const whole = WHOLE.exec(text);
  if (!whole) return null;
  const type = whole[1].toLowerCase() as GradientType;
  let body = whole[2];
  let angle = DEFAULT_ANGLE;
  if (type === 'linear') {
    const leading = LEADING_ANGLE.exec(body);
    if (leading) {
      angle = Number(leading[1]);
      body = body.slice(leading[0].length);
    }
  } else {
    const leading = LEADING_CIRCLE.exec(body);
    if (leading) body = body.slice(leading[0].length);
  }
  return { type, angle, parts: splitTopLevel(body) };
}

function readStop(part: string, index: number, count: number): GradientStop {
  const positioned = POSITIONED.exec(part);
  if (positioned) return { color: positioned[1].trim(), position: Number(positioned[2]) };
  return { color: part, position: count > 1 ? (index / (count - 1)) * 100 : 0 };
}

/** Reads a gradient text; what does not match is a linear 90° white-to-black gradient. */
export function parseGradient(text: string | null | undefined): Gradient {
  const read = readParts(text ?? '');
  if (!read) return { type: 'linear', angle: DEFAULT_ANGLE, stops: defaultStops() };
  const stops = read.parts.map((part, index) => readStop(part, index, read.parts.length));
  return { type: read.type, angle: read.angle, stops: stops.length < 2 ? defaultStops() : stops };
}

function oneDecimal(value: number): number {
  return Math.round(value * 10) / 10;
}

export function writeGradient({ type, angle, stops }: Gradient): string {
  const written = [...stops]
    .sort((a, b) => a.position - b.position)
    .map((stop) => `${stop.color} ${oneDecimal(stop.position)}%`)
    .join(', ');
  return type === 'linear'
    ? `linear-gradient(${oneDecimal(angle)}deg, ${written})`
    : `radial-gradient(circle, ${written})`;
}

/** The colour of a gradient's first stop without its position, or null when it has none. */
export function firstStopColor(text: string): string | null {
  const first = readParts(text)?.parts[0];
  if (first === undefined) return null;
  return readStop(first, 0, 1).color;
}

/** The gradient that a solid colour becomes when the author switches to gradient mode. */
export function gradientFromColor(color: string | null | undefined): string {
  const c = color?.trim() || '#ffffff';
  return `linear-gradient(90deg, ${c} 0%, ${c} 100%)`;
}

/** A percentage on the stop bar from a pointer position: 0..100 to one decimal. */
export function barPosition(pointerX: number, barLeft: number, barWidth: number): number {
  if (barWidth <= 0) return 0;
  return oneDecimal(Math.min(100, Math.max(0, ((pointerX - barLeft) / barWidth) * 100)));
}

/**
 * The colour a new stop at `position` takes: that of the last stop, in position order, at or
 * before it; when none lies before it, the colour of the stop listed first.
 */
export function colorForNewStop(stops: readonly GradientStop[], position: number): string {
  const before = [...stops].sort((a, b) => a.position - b.position).filter((stop) => stop.position <= position);
  return (before.at(-1) ?? stops[0])?.color ?? '#ffffff';
}
