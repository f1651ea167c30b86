// Where the dots of the canvas area's grid fall, in device pixels. One dot sits at the middle
// of every tile of `pitch` scene px (so tile k spans pan + k·step .. pan + (k+1)·step on screen,
// step = pitch · zoom). Each dot is placed on its own whole device pixel instead of repeating
// one resampled tile: a tile of fractional size, drawn at a device scale of 2, beats against
// the pixel grid and shows as moiré.

/** Below this spacing, in device pixels, the dots would run together into a grey wash. */
export const MIN_DOT_SPACING = 3;

/** The device-pixel centres of the dots along one axis of `length` CSS px, or none when too dense. */
export function dotCentres(length: number, pan: number, step: number, scale: number): number[] {
  if (!(length > 0) || !(step > 0) || !(scale > 0) || step * scale < MIN_DOT_SPACING) return [];
  const first = Math.ceil((0 - pan) / step - 0.5);
  const centres: number[] = [];
  for (let k = first; ; k++) {
    const centre = pan + (k + 0.5) * step;
    if (centre > length) break;
    if (centre >= 0) centres.push(Math.round(centre * scale));
  }
  return centres;
}

/** A dot's radius in device pixels: one CSS pixel, at least one device pixel. */
export function dotRadius(scale: number): number {
  return Math.max(1, Math.round(scale));
}
