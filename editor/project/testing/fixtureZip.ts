// Builds zips from the fixture folders under tests/fixtures/project/ for the tests.
import JSZip from 'jszip';
import { readdir, readFile } from 'node:fs/promises';
import { join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const fixtures = resolve(fileURLToPath(new URL('../../../tests/fixtures/project', import.meta.url)));

async function filesBelow(folder: string): Promise<string[]> {
  const files: string[] = [];
  for (const entry of await readdir(folder, { withFileTypes: true })) {
    const full = join(folder, entry.name);
    if (entry.isDirectory()) files.push(...(await filesBelow(full)));
    else files.push(full);
  }
  return files.sort();
}

/** The fixture folder as a zip, entries named by their path inside it. */
export async function fixtureZipBytes(name: string, extraEntries: Record<string, string> = {}): Promise<Uint8Array> {
  const root = join(fixtures, name);
  const zip = new JSZip();
  for (const file of await filesBelow(root)) zip.file(relative(root, file).split('\\').join('/'), await readFile(file));
  for (const [entryName, text] of Object.entries(extraEntries)) zip.file(entryName, text);
  return zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
}

export async function fixtureZipBlob(name: string, extraEntries: Record<string, string> = {}): Promise<Blob> {
  return new Blob([(await fixtureZipBytes(name, extraEntries)) as Uint8Array<ArrayBuffer>], { type: 'application/zip' });
}

/** The fixture file's text, for comparing what was unpacked. */
export function fixtureText(name: string, path: string): Promise<string> {
  return readFile(join(fixtures, name, path), 'utf8');
}
