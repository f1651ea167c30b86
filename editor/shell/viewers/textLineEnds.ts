import { EditorState, type Extension } from '@codemirror/state';

/**
 * The editor joins lines with "\n" unless told otherwise; a file written with CRLF throughout
 * keeps it, so saving one edit does not rewrite every line end of the file.
 */
export function lineSeparatorOf(text: string): Extension {
  const crlf = text.includes('\r\n') && !/\r(?!\n)|(?<!\r)\n/.test(text);
  return crlf ? EditorState.lineSeparator.of('\r\n') : [];
}
