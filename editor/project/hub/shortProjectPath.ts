/** A desktop project path shortened to "../" and its last two segments. */
export function shortProjectPath(path: string): string {
  const segments = path.split(/[/\\]/).filter((segment) => segment !== '');
  return segments.length <= 2 ? path : `../${segments.slice(-2).join('/')}`;
}
