// File and storage sizes as the editor writes them.

const KIB = 1024;
const MIB = 1024 * 1024;

/** Below 1 MiB in KB with one decimal, otherwise in MB with two ("512.0 KB", "3.00 MB"). */
export function kilobytesOrMegabytes(bytes: number): string {
  return bytes < MIB ? `${(bytes / KIB).toFixed(1)} KB` : `${(bytes / MIB).toFixed(2)} MB`;
}

/** As above, with sizes below 1 KiB in bytes ("900 B"). */
export function bytesText(bytes: number): string {
  return bytes < KIB ? `${bytes} B` : kilobytesOrMegabytes(bytes);
}
