// The text of an event marker's handler, as the inspector lets it be typed.

const ALLOWED_KEY = /^[A-Za-z0-9_() ]$/;

/** Whether a single typed character may enter the field (shortcuts always pass). */
export function handlerKeyAllowed(key: string, withModifier: boolean): boolean {
  return withModifier || key.length !== 1 || ALLOWED_KEY.test(key);
}

/** White space runs become "_", anything else outside letters, digits, "_" and brackets goes. */
export function cleanHandlerText(text: string): string {
  return text.replace(/\s+/g, '_').replace(/[^A-Za-z0-9_()]/g, '');
}

/** The method a handler calls: its leading letters, digits and "_". */
export function handlerMethodName(handler: string): string {
  return /^[A-Za-z0-9_]*/.exec(handler)?.[0] ?? '';
}
