// Makes the project's font files usable by the editor's pages: each font record gets a
// family name, and each family the page does not have yet is loaded from the file.
import type { FileMeta } from '../fileMeta';

export interface FontFiles {
  getFileUrl(pathText: string): Promise<string | null>;
  revokeFileUrl(url: string): void;
}

/** Fills in missing family names and loads the faces; true when a record was changed. */
export async function installFonts(metas: readonly FileMeta[], files: FontFiles): Promise<boolean> {
  let changed = false;
  for (const meta of metas) {
    if (meta.type !== 'font') continue;
    if (typeof meta.props.fontFamily !== 'string' || meta.props.fontFamily === '') {
      meta.props = { ...meta.props, fontFamily: meta.name };
      changed = true;
    }
    await loadFace(meta.props.fontFamily as string, meta.path, files);
  }
  return changed;
}

function pageHasFamily(family: string): boolean {
  for (const face of document.fonts) {
    if (face.status === 'loaded' && face.family.replace(/^["']|["']$/g, '') === family) return true;
  }
  return false;
}

async function loadFace(family: string, pathText: string, files: FontFiles): Promise<void> {
  // Outside a page (tests, workers) there is no font set to add to.
  if (typeof document === 'undefined' || !document.fonts || typeof FontFace === 'undefined') return;
  if (pageHasFamily(family)) return;
  const url = await files.getFileUrl(pathText);
  if (url === null) return;
  try {
    const face = new FontFace(family, `url("${url}")`);
    document.fonts.add(await face.load());
  } catch (error) {
    console.warn(`fontInstall: skipped the font ${pathText}:`, error);
  } finally {
    // A loaded face keeps its data; the address is not needed any more.
    files.revokeFileUrl(url);
  }
}
