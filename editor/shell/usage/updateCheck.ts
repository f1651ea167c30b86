import { PRODUCT_VERSION } from '../../productInfo';
import { updateManifestUrl } from './deploymentSettings';

/** The maker's version manifest: the newest version and where to get it. */
export interface UpdateInfo {
  version: string;
  downloadUrl: string;
}

/** Whether dotted version `a` is above `b`; a part that is not a number makes it false. */
export function isNewerVersion(a: string, b: string): boolean {
  const left = a.split('.');
  const right = b.split('.');
  for (let i = 0; i < Math.max(left.length, right.length); i++) {
    const x = Number(left[i] ?? 0);
    const y = Number(right[i] ?? 0);
    if (Number.isNaN(x) || Number.isNaN(y)) return false;
    if (x !== y) return x > y;
  }
  return false;
}

/** Reads the version manifest; an update above this editor's version, or null. */
export async function checkForUpdate(manifestUrl: string = updateManifestUrl): Promise<UpdateInfo | null> {
  if (!manifestUrl) return null;
  try {
    const response = await fetch(manifestUrl, { method: 'GET', cache: 'no-store' });
    if (!response.ok) return null;
    const body = (await response.json()) as Partial<Record<keyof UpdateInfo, unknown>> | null;
    const version = body?.version;
    const downloadUrl = body?.downloadUrl;
    if (typeof version !== 'string' || typeof downloadUrl !== 'string') return null;
    if (!isNewerVersion(version, PRODUCT_VERSION)) return null;
    return { version, downloadUrl };
  } catch (e) {
    console.warn('checkForUpdate: failed to check for a newer version', e);
    return null;
  }
}

/**
 * The address an update link may point at: only an absolute http or https address, so a
 * manifest cannot put a script address or a relative path into the editor's page.
 */
export function updateLinkHref(info: UpdateInfo | null): string | null {
  if (!info) return null;
  try {
    const url = new URL(info.downloadUrl);
    return url.protocol === 'http:' || url.protocol === 'https:' ? url.href : null;
  } catch {
    return null;
  }
}
