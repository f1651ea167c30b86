// The text viewer edits only text it can write back byte for byte: valid UTF-8 without NUL
// characters. Anything else is shown read-only, so a save can never re-encode a binary or
// foreign-encoded file through the replacement character.

export type DecodedText =
  | { editable: true; text: string }
  | { editable: false; text: string; reason: 'notUtf8' | 'nulBytes' };

export function decodeFileText(bytes: Uint8Array): DecodedText {
  let text: string;
  try {
    text = new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    return { editable: false, text: new TextDecoder('utf-8').decode(bytes), reason: 'notUtf8' };
  }
  if (text.includes('\0')) return { editable: false, text: text.replaceAll('\0', '\u2400'), reason: 'nulBytes' };
  return { editable: true, text };
}

export function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}
