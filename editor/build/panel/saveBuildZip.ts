import { dialog, fs, isDesktopApp } from '../../platform';
import { offerDownload } from '../../project/browserDownload';

/**
 * Hands a finished build to the author: the host's save dialog on the desktop (its web
 * view keeps no downloads), a browser download elsewhere. False when the author cancels.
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
