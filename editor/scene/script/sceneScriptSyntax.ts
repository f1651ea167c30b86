/** Null when the text is valid as the members of an object literal, else the syntax error's message. */
export function checkSceneScriptSyntax(script: string): string | null {
  try {
    new Function(`({\n${script}\n})`);
    return null;
  } catch (e) {
    return e instanceof SyntaxError ? e.message : null;
  }
}
