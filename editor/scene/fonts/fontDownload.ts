// Downloading one family into the project: its stylesheet from the service, every font
// file it names, then the files and a stylesheet of its own under assets/fonts/<family>/.
// Every file is fetched before any is stored, so a failure leaves nothing half-installed.
// Only fonts are stored: the stylesheet must come from the configured service and its files
// from the configured file host, and each file must start as a font does and stay under a
// size cap, read no further than the cap. Each request has time limits, and the author can
// cancel the download.
import type { ProjectPath } from '../../project/projectPath';
import { fontFaceBlock, fontFileName, parseFontFaces, stylesheetFileName } from './fontFaceRules';
import { fetchCapped, originOf, REQUEST_TIME_LIMITS, RequestCancelled, type RequestTimeLimits } from './fontRequests';
import { WEB_FONT_SERVICE_NAME, familyStylesheetHref, fontFileAddress, type WebFontAddresses } from './webFontService';

export interface FontDownloadTarget {
  uploadFile(folder: ProjectPath, file: File): Promise<void>;
  saveFile(path: ProjectPath, text: string): Promise<void>;
}

export type FontDownloadResult = { ok: true; files: string[] } | { ok: false; message: string; cancelled?: true };

export const DOWNLOAD_FAILED = 'Download failed: ';

/** Larger than the largest font families' files (whole CJK sets), far below a filler file. */
export const MAX_FONT_FILE_BYTES = 32 * 1024 * 1024;

export function fontFolder(family: string): ProjectPath {
  return ['assets', 'fonts', family];
}

/** Far more than the rules of the largest families (whole CJK sets in every subset and weight). */
export const MAX_STYLESHEET_BYTES = 2 * 1024 * 1024;

class DownloadFailure extends Error {}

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
  /** Ends the download, before anything is stored, when it aborts. */
  signal?: AbortSignal;
  limits?: RequestTimeLimits;
}

const slowText = (what: string) => (limit: keyof RequestTimeLimits, seconds: number) => (limit === 'stallMs'
  ? `${what} stopped arriving (nothing came for ${seconds} s)`
  : `${what} took longer than ${seconds} s`);

export async function downloadFamily(family: string, addresses: WebFontAddresses, target: FontDownloadTarget, options: FontDownloadOptions = {}): Promise<FontDownloadResult> {
  const { fetcher = fetch, maxFileBytes = MAX_FONT_FILE_BYTES, signal, limits = REQUEST_TIME_LIMITS } = options;
  try {
    const serviceOrigin = originOf(addresses.cssEndpoint);
    const fileOrigin = originOf(addresses.fileHost);
    const sheet = await fetchCapped(familyStylesheetHref(addresses.cssEndpoint, family), {
      fetcher, origin: serviceOrigin, cap: MAX_STYLESHEET_BYTES, signal, limits,
      messages: {
        offOrigin: `The stylesheet did not come from ${serviceOrigin ?? addresses.cssEndpoint}`,
        failure: (status) => `${WEB_FONT_SERVICE_NAME} returned ${status}`,
        tooLarge: `The stylesheet is larger than ${capText(MAX_STYLESHEET_BYTES)}`,
        tooSlow: slowText('The stylesheet'),
      },
    });
    const parsed = parseFontFaces(new TextDecoder().decode(sheet));
    if (!parsed.ok) throw new DownloadFailure(parsed.message);
    const files: { name: string; blob: Blob; block: string }[] = [];
    for (const face of parsed.faces) {
      const address = fontFileAddress(face.url, addresses.fileHost);
      const bytes = await fetchCapped(address, {
        fetcher, origin: fileOrigin, cap: maxFileBytes, signal, limits,
        messages: {
          offOrigin: `The font file ${address} is not on ${fileOrigin ?? addresses.fileHost}`,
          failure: (status) => `Font file fetch failed (${status})`,
          tooLarge: `The font file ${address} is larger than ${capText(maxFileBytes)}`,
          tooSlow: slowText(`The font file ${address}`),
        },
      });
      if (!isFontData(bytes)) throw new DownloadFailure(`The file ${address} is not a font (woff2, woff, TrueType or OpenType)`);
      files.push({ name: fontFileName(family, face), blob: new Blob([bytes as Uint8Array<ArrayBuffer>]), block: fontFaceBlock(family, face) });
    }
    const folder = fontFolder(family);
    for (const file of files) await target.uploadFile(folder, new File([file.blob], file.name, { type: 'font/woff2' }));
    // Written last: the stylesheet is what marks the family as installed.
    await target.saveFile([...folder, stylesheetFileName(family)], `${files.map((file) => file.block).join('\n\n')}\n`);
    return { ok: true, files: files.map((file) => file.name) };
  } catch (error) {
    if (error instanceof RequestCancelled) return { ok: false, message: `${DOWNLOAD_FAILED}${error.message}`, cancelled: true };
    return { ok: false, message: `${DOWNLOAD_FAILED}${error instanceof Error ? error.message : String(error)}` };
  }
}
