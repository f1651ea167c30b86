// Small view rules of the character editor, kept out of the components.

/** An image button shows the chosen file's name, or its placeholder. */
export function imageButtonLabel(path: string, placeholder: string): string {
  if (path === '') return placeholder;
  return path.slice(path.lastIndexOf('/') + 1);
}
