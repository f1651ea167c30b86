#!/usr/bin/env node
// Packs each template project folder under "project templates/" (a folder holding a
// project.json) into "<id>.zip" beside it, the archives the editor serves to the hub.
// Entries are stored uncompressed with a fixed date, so an unchanged folder gives the
// same bytes. Run it after changing a template; a unit test checks each zip matches its
// folder. The fonts and pictures inside the folders are made by make-template-assets.sh.
import { existsSync, readdirSync, readFileSync, statSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import JSZip from 'jszip';

const root = fileURLToPath(new URL('../project templates/', import.meta.url));

function files(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

for (const id of readdirSync(root).sort()) {
  const folder = join(root, id);
  if (!statSync(folder).isDirectory() || !existsSync(join(folder, 'project.json'))) continue;
  const zip = new JSZip();
  for (const path of files(folder)) {
    zip.file(relative(folder, path).split(sep).join('/'), readFileSync(path), { date: new Date(Date.UTC(2026, 0, 1)), createFolders: false });
  }
  const bytes = await zip.generateAsync({ type: 'uint8array', compression: 'STORE' });
  writeFileSync(join(root, `${id}.zip`), bytes);
  console.log(`${id}.zip: ${bytes.length} bytes`);
}
