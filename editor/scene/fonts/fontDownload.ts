// Downloading one family into the project: its stylesheet from the service, every font
// file it names, then the files and a stylesheet of its own under assets/fonts/<family>/.
// Every file is fetched before any is stored, so a failure leaves nothing half-installed.
// Only fonts are stored: the stylesheet must come from the configured service and its files
// from the configured file host, and each file must start as a font does and stay under a
// size cap, read no further than the cap.
import type { ProjectPath } from '../../project/projectPath';
import { fontFaceBlock, fontFileName, parseFontFaces, stylesheetFileName } from './fontFaceRules';
import { WEB_FONT_SERVICE_NAME, familyStylesheetHref, fontFileAddress, type WebFontAddresses } from './webFontService';

export interface FontDownloadTarget {
  uploadFile(folder: ProjectPath, file: File): Promise<void>;
  saveFile(path: ProjectPath, text: string): Promise<void>;
}

export type FontDownloadResult = { ok: true; files: string[] } | { ok: false; message: string };

export const DOWNLOAD_FAILED = 'Download failed: ';

/** Larger than the largest font families' files (whole CJK sets), far below a filler file. */
export const MAX_FONT_FILE_BYTES = 32 * 1024 * 1024;

export function fontFolder(family: string): ProjectPath {
  return ['assets', 'fonts', family];
}

class DownloadFailure extends Error {}

function originOf(url: string): string | null {
  try {
    return new URL(url).origin;
  } catch {
    return null;
  }
}

/** Fetches `url`, which must be on `origin`, as must the address the answer came from after any redirect. */
async function fetchOk(fetcher: typeof fetch, url: string, origin: string | null, offOrigin: string, failure: (status: number) => string): Promise<Response> {
  if (origin === null || originOf(url) !== origin) throw new DownloadFailure(offOrigin);
  const response = await fetcher(url);
  if (response.url !== '' && originOf(response.url) !== origin) throw new DownloadFailure(offOrigin);
  if (!response.ok) throw new DownloadFailure(failure(response.status));
  return response;
}

/** The answer's bytes, refused as soon as they pass `cap` (a stated length above it is refused unread). */
async function readCapped(response: Response, cap: number, tooLarge: string): Promise<Uint8Array> {
  const stated = Number(response.headers.get('content-length'));
  if (Number.isFinite(stated) && stated > cap) throw new DownloadFailure(tooLarge);
  const chunks: Uint8Array[] = [];
  let length = 0;
  const reader = response.body?.getReader();
  if (reader) {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > cap) {
        await reader.cancel();
        throw new DownloadFailure(tooLarge);
      }
      chunks.push(value);
    }
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

/** The first bytes of a font: woff2, woff, TrueType (two signatures) or OpenType with CFF outlines. */
const FONT_SIGNATURES = [[0x77, 0x4f, 0x46, 0x32], [0x77, 0x4f, 0x46, 0x46], [0x00, 0x01, 0x00, 0x00], [0x74, 0x72, 0x75, 0x65], [0x4f, 0x54, 0x54, 0x4f]];

export function isFontData(bytes: Uint8Array): boolean {
  return FONT_SIGNATURES.some((signature) => signature.every((byte, i) => bytes[i] === byte));
}

function capText(bytes: number): string {
  return bytes >= 1024 * 1024 ? `${Math.round(bytes / (1024 * 1024))} MiB` : `${Math.round(bytes / 1024)} KiB`;
}

export interface FontDownloadOptions {
  fetcher?: typeof fetch;
  maxFileBytes?: number;
}

export async function downloadFamily(family: string, addresses: WebFontAddresses, target: FontDownloadTarget, options: FontDownloadOptions = {}): Promise<FontDownloadResult> {
  const { fetcher = fetch, maxFileBytes = MAX_FONT_FILE_BYTES } = options;
  try {
    const serviceOrigin = originOf(addresses.cssEndpoint);
    const fileOrigin = originOf(addresses.fileHost);
    const sheet = await fetchOk(
      fetcher, familyStylesheetHref(addresses.cssEndpoint, family), serviceOrigin,
      `The stylesheet did not come from ${serviceOrigin ?? addresses.cssEndpoint}`,
      (status) => `${WEB_FONT_SERVICE_NAME} returned ${status}`,
    );
    const parsed = parseFontFaces(await sheet.text());
    if (!parsed.ok) throw new DownloadFailure(parsed.message);
    const files: { name: string; blob: Blob; block: string }[] = [];
    for (const face of parsed.faces) {
      const address = fontFileAddress(face.url, addresses.fileHost);
      const response = await fetchOk(
        fetcher, address, fileOrigin, `The font file ${address} is not on ${fileOrigin ?? addresses.fileHost}`,
        (status) => `Font file fetch failed (${status})`,
      );
      const bytes = await readCapped(response, maxFileBytes, `The font file ${address} is larger than ${capText(maxFileBytes)}`);
      if (!isFontData(bytes)) throw new DownloadFailure(`The file ${address} is not a font (woff2, woff, TrueType or OpenType)`);
      files.push({ name: fontFileName(family, face), blob: new Blob([bytes as Uint8Array<ArrayBuffer>]), block: fontFaceBlock(family, face) });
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
