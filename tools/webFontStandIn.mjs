#!/usr/bin/env node
// A local stand-in for the web-font service, to try the fonts window's Download tab offline
// and to test it: "/css2" answers font-face rules in the service's shape (subset comments,
// latin-ext and cyrillic before latin, file addresses on the service's file host), and "/s/"
// serves a small woff2 made from Debian's DejaVu Sans. Every request is recorded.
//
//   node tools/webFontStandIn.mjs [port]
// prints the two addresses to set in the editor's settings (webFonts_cssEndpoint, webFonts_fileHost).
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const FONT_FILE = join(dirname(fileURLToPath(import.meta.url)), '../tests/fixtures/web-fonts/DejaVuSans-latin.woff2');
const FILE_HOST = 'https://fonts.gstatic.com';

/**
 * The families the stand-in knows: their styles ([weight, italic]), whether the rules carry
 * subset comments, and the answers that go wrong on purpose.
 */
export const STAND_IN_FAMILIES = {
  'Open Sans': { styles: [[400, false], [400, true], [700, false], [700, true]], subsets: true },
  ABeeZee: { styles: [[400, false], [400, true]], subsets: true },
  Roboto: { styles: [[400, false], [700, false]], subsets: false },
  Lato: { styles: [], subsets: true, noFontFace: true },
  Inter: { styles: [[400, false]], subsets: true, status: 500 },
  Merriweather: { styles: [[400, false], [700, false]], subsets: true, missingFileAfter: 1 },
};

const slug = (family) => family.toLowerCase().replace(/\s+/g, '');

function fileUrl(family, weight, italic, subset, index, missing) {
  const folder = missing ? 'missing' : 'v1';
  return `${FILE_HOST}/s/${slug(family)}/${folder}/${weight}${italic ? 'i' : ''}-${subset}-${index}.woff2`;
}

function block(family, weight, italic, url) {
  return `@font-face {\n  font-family: '${family}';\n  font-style: ${italic ? 'italic' : 'normal'};\n  font-weight: ${weight};\n`
    + `  font-display: swap;\n  src: url(${url}) format('woff2');\n  unicode-range: U+0000-00FF;\n}\n`;
}

/** The pairs a family query asks for ("Name:ital,wght@0,400;1,700" or "Name:wght@400"); null for all. */
function requestedStyles(query) {
  const at = query.indexOf('@');
  const colon = query.indexOf(':');
  if (colon < 0 || at < 0) return null;
  const axes = query.slice(colon + 1, at).split(',');
  return query.slice(at + 1).split(';').map((tuple) => {
    const values = tuple.split(',');
    const italic = axes.includes('ital') ? values[axes.indexOf('ital')] === '1' : false;
    return [Number(values[axes.indexOf('wght')] ?? 400), italic];
  });
}

function stylesheetFor(query) {
  const name = query.split(':')[0];
  const family = STAND_IN_FAMILIES[name];
  if (!family) return { status: 400, body: `/* Font family not found: ${name} */` };
  if (family.status) return { status: family.status, body: 'Internal error' };
  if (family.noFontFace) return { status: 200, body: '/* no faces */\n' };
  const wanted = requestedStyles(query);
  const styles = family.styles.filter(([weight, italic]) => !wanted || wanted.some(([w, i]) => w === weight && i === italic));
  const subsets = family.subsets ? ['cyrillic', 'latin-ext', 'latin'] : [null];
  let css = '';
  let index = 0;
  for (const [weight, italic] of styles) {
    for (const subset of subsets) {
      const missing = family.missingFileAfter !== undefined && subset !== 'cyrillic' && subset !== 'latin-ext' && index >= family.missingFileAfter;
      const url = fileUrl(name, weight, italic, subset ?? 'all', index, missing);
      css += `${subset ? `/* ${subset} */\n` : ''}${block(name, weight, italic, url)}`;
    }
    index++;
  }
  return { status: 200, body: css };
}

/** Starts the stand-in on 127.0.0.1; port 0 picks a free one. */
export function startWebFontStandIn(port = 0) {
  const font = readFileSync(FONT_FILE);
  const requests = [];
  const server = createServer((request, response) => {
    const url = new URL(request.url ?? '/', 'http://stand-in');
    requests.push({ method: request.method ?? 'GET', path: url.pathname, search: url.search, families: url.searchParams.getAll('family') });
    response.setHeader('Access-Control-Allow-Origin', '*');
    if (url.pathname === '/css2') {
      const families = url.searchParams.getAll('family');
      const answers = families.map(stylesheetFor);
      const failed = answers.find((answer) => answer.status !== 200);
      const answer = families.length === 0 ? { status: 400, body: '/* Missing family */' } : failed ?? { status: 200, body: answers.map((one) => one.body).join('') };
      response.writeHead(answer.status, { 'Content-Type': 'text/css; charset=utf-8' });
      response.end(answer.body);
      return;
    }
    if (url.pathname.startsWith('/s/') && url.pathname.endsWith('.woff2') && !url.pathname.includes('/missing/')) {
      response.writeHead(200, { 'Content-Type': 'font/woff2', 'Content-Length': font.length });
      response.end(font);
      return;
    }
    response.writeHead(404, { 'Content-Type': 'text/plain' });
    response.end('Not found');
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      const { port: bound } = server.address();
      const address = `http://127.0.0.1:${bound}`;
      resolve({ address, requests, close: () => new Promise((done) => { server.closeAllConnections(); server.close(() => done()); }) });
    });
  });
}

if (process.argv[1] && fileURLToPath(import.meta.url) === process.argv[1]) {
  const { address } = await startWebFontStandIn(Number(process.argv[2] ?? 0));
  console.log(`Web-font stand-in at ${address}`);
  console.log('Set in the editor page, from the browser console:');
  console.log(`  localStorage.setItem('app_settings_webFonts_cssEndpoint', '"${address}"')`);
  console.log(`  localStorage.setItem('app_settings_webFonts_fileHost', '"${address}"')`);
}
