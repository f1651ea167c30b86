#!/usr/bin/env node
// Packs "splash screens/korvel/" into the built-in splash pack zip that the editor serves.
// Run it after changing the pack's files; a unit test checks the zip matches the folder.
import { readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import JSZip from 'jszip';

const root = fileURLToPath(new URL('../splash screens/', import.meta.url));
const folder = join(root, 'korvel');

function files(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

const zip = new JSZip();
for (const path of files(folder)) {
  zip.file(relative(root, path), readFileSync(path), { date: new Date(Date.UTC(2026, 0, 1)), createFolders: false });
}
const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
writeFileSync(join(root, 'korvel.zip'), bytes);
console.log(`splash pack: ${bytes.length} bytes`);
