/**
 * The editor's own files are served with the editor page standing in for any missing
 * path (the desktop host's embedded files and the development server both do this), so
 * a page answered for a binary is a missing file, not a player to package.
 */
export async function fetchOwnFile(path: string): Promise<Blob | null> {
  const response = await fetch(path);
  if (!response.ok) return null;
  if ((response.headers.get('content-type') ?? '').toLowerCase().startsWith('text/html')) return null;
  return response.blob();
}
