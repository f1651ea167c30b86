#!/usr/bin/env node
// Renders the product icon (public/favicon.svg) into the PNG sizes the editor page and the
// desktop window use, with Debian's Chromium. Run it after changing the icon.
import { readFileSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const publicDir = fileURLToPath(new URL('../public/', import.meta.url));
const svg = readFileSync(`${publicDir}favicon.svg`, 'utf8');
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--disable-gpu'] });
const page = await browser.newPage();
const render = async (size, maskable) => {
  await page.setViewportSize({ width: size, height: size });
  const background = maskable ? '#1d1f2b' : 'transparent';
  const inset = maskable ? size * 0.1 : 0;
  await page.setContent(`<html><body style="margin:0;background:${background}">
    <div style="width:${size}px;height:${size}px;padding:${inset}px;box-sizing:border-box">${svg.replace('<svg ', '<svg style="width:100%;height:100%" ')}</div></body></html>`);
  return page.screenshot({ omitBackground: !maskable, type: 'png' });
};
for (const size of [16, 32, 180, 192, 512]) writeFileSync(`${publicDir}icon_${size}.png`, await render(size, false));
for (const size of [192, 512]) writeFileSync(`${publicDir}icon_${size}_maskable.png`, await render(size, true));
await browser.close();
console.log('icons written to public/');
