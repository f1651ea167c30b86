/** The part of a field's text selected when a prompt opens: a file name without its extension, or all of it. */
export function initialSelection(text: string, highlightFileName: boolean): [number, number] {
  if (!highlightFileName) return [0, text.length];
  const dot = text.lastIndexOf('.');
  return [0, dot < 0 ? text.length : dot];
}
