/**
 * The longest Content edited in a plain text box. A text box lays out its whole text for every
 * key, which at this length still costs well under a frame; a longer text is edited in a view
 * that lays out only the lines in view.
 */
export const LONG_TEXT = 32_768;
