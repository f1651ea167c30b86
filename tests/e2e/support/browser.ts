import { chromium, type Browser } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { PAGE_WAIT_MS } from '../../support/waits';

/** Only the fonts a fresh machine has, so a page draws the same on every machine. */
export const TEST_FONTCONFIG = fileURLToPath(new URL('../../fontconfig/fonts.conf', import.meta.url));

function chromiumPath(): string {
  if (process.env.KORVEL_CHROMIUM) return process.env.KORVEL_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

export interface LaunchOptions {
  /** WebGL through SwiftShader, for canvases that need a GL context. */
  webgl?: boolean;
}

/** Starts Debian's Chromium headless; playwright gives every launch a fresh, temporary profile. */
export async function launchBrowser(options: LaunchOptions = {}): Promise<Browser> {
  const args = [
    '--no-sandbox', '--disable-gpu', '--disable-quic', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
  ];
  if (options.webgl) args.push('--use-angle=swiftshader', '--enable-unsafe-swiftshader');
  const browser = await chromium.launch({
    executablePath: chromiumPath(), args, headless: true, env: { ...process.env, FONTCONFIG_FILE: TEST_FONTCONFIG },
  });
  // Every page's waits get the same generous limit, whichever way the page was made (a page of
  // the browser's own is made through newContext too).
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (contextOptions) => {
    const context = await newContext(contextOptions);
    context.setDefaultTimeout(PAGE_WAIT_MS);
    return context;
  };
  return browser;
}
