import { dialog, fs, isDesktopApp } from '../../platform';
import { offerDownload } from '../../project/browserDownload';

/**
 * Hands a finished build to the author: on the desktop through the host's save dialog and
 * file service, as the desktop backend's downloads do, so that a failed write reaches the
 * author; elsewhere as a browser download. False when the author cancels.
 */
export async function saveBuildZip(fileName: string, zip: Blob): Promise<boolean> {
  if (!isDesktopApp()) {
    offerDownload(fileName, zip);
    return true;
  }
  const destination = await dialog.saveFile({ defaultPath: fileName });
  if (!destination) return false;
  await fs.writeFile(destination, new Uint8Array(await zip.arrayBuffer()));
  return true;
}
