// The start of a long text, given by the field that made it, so that drawing it does not read
// the whole text. A text the Content field makes anew on every key is, in the script engine,
// a string of pieces, and the first read of any part of such a string copies all of it into
// one piece: tens of milliseconds per key for megabytes, though the canvas draws only the
// text's start. The field offers that start with the text, read from its own document, and a
// text nobody offered is read itself. One text is offered at a time: only one field edits.

interface Offer {
  readonly text: string;
  readonly start: (length: number) => string;
}

let offered: Offer | null = null;

/** `start(length)` answers the first `length` characters of `text`, without reading the rest. */
export function offerTextStart(text: string, start: (length: number) => string): void {
  offered = { text, start };
}

/** Forgets the offer of `text`, when its field no longer holds it. */
export function withdrawTextStart(text: string): void {
  if (offered !== null && offered.text === text) offered = null;
}

/** The first `length` characters of `text`. */
export function textStart(text: string, length: number): string {
  // The same string object compares at once; only another one of the same length is read.
  return offered !== null && offered.text === text ? offered.start(length) : text.slice(0, length);
}
