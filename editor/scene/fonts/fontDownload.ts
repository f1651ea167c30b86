// Downloading one family into the project: its stylesheet from the service, every font
// file it names, then the files and a stylesheet of its own under assets/fonts/<family>/.
// Every file is fetched before any is stored, so a failure leaves nothing half-installed.
import type { ProjectPath } from '../../project/projectPath';
import { fontFaceBlock, fontFileName, parseFontFaces, stylesheetFileName } from './fontFaceRules';
import { WEB_FONT_SERVICE_NAME, familyStylesheetHref, fontFileAddress, type WebFontAddresses } from './webFontService';

export interface FontDownloadTarget {
  uploadFile(folder: ProjectPath, file: File): Promise<void>;
  saveFile(path: ProjectPath, text: string): Promise<void>;
}

export type FontDownloadResult = { ok: true; files: string[] } | { ok: false; message: string };

export const DOWNLOAD_FAILED = 'Download failed: ';

export function fontFolder(family: string): ProjectPath {
  return ['assets', 'fonts', family];
}

class DownloadFailure extends Error {}

async function fetchOk(fetcher: typeof fetch, url: string, failure: (status: number) => string): Promise<Response> {
  const response = await fetcher(url);
  if (!response.ok) throw new DownloadFailure(failure(response.status));
  return response;
}

export async function downloadFamily(family: string, addresses: WebFontAddresses, target: FontDownloadTarget, fetcher: typeof fetch = fetch): Promise<FontDownloadResult> {
  try {
    const sheet = await fetchOk(fetcher, familyStylesheetHref(addresses.cssEndpoint, family), (status) => `${WEB_FONT_SERVICE_NAME} returned ${status}`);
    const parsed = parseFontFaces(await sheet.text());
    if (!parsed.ok) throw new DownloadFailure(parsed.message);
    const files: { name: string; blob: Blob; block: string }[] = [];
    for (const face of parsed.faces) {
      const response = await fetchOk(fetcher, fontFileAddress(face.url, addresses.fileHost), (status) => `Font file fetch failed (${status})`);
      files.push({ name: fontFileName(family, face), blob: await response.blob(), block: fontFaceBlock(family, face) });
    }
    const folder = fontFolder(family);
    for (const file of files) await target.uploadFile(folder, new File([file.blob], file.name, { type: 'font/woff2' }));
    // Written last: the stylesheet is what marks the family as installed.
    await target.saveFile([...folder, stylesheetFileName(family)], `${files.map((file) => file.block).join('\n\n')}\n`);
    return { ok: true, files: files.map((file) => file.name) };
  } catch (error) {
    return { ok: false, message: `${DOWNLOAD_FAILED}${error instanceof Error ? error.message : String(error)}` };
  }
}
