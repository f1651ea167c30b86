import { describe, expect, it, vi } from 'vitest';
import { downloadFamily, type FontDownloadTarget } from './fontDownload';
import { fontFaceBlock, parseFontFaces } from './fontFaceRules';
import { installedFontGroups, variantLabels } from './installedFonts';
import { catalogueFamilies, matchFamilies } from './webFontCatalogue';
import { familyStylesheetHref, fontFileAddress, previewStylesheetHref } from './webFontService';
import { UNIT_WAIT } from '../../../tests/support/waits';

const face = (weight: string, style: string, url: string) =>
  `@font-face {\n  font-family: 'X';\n  font-style: ${style};\n  font-weight: ${weight};\n  src: url(${url}) format('woff2');\n}\n`;

describe('the service stylesheet', () => {
  it('takes the latin blocks, one per weight and style', () => {
    const css = `/* cyrillic */\n${face('400', 'normal', 'https://h/c400.woff2')}/* latin-ext */\n${face('400', 'normal', 'https://h/e400.woff2')}`
      + `/* latin */\n${face('400', 'normal', "'https://h/l400.woff2'")}/* latin */\n${face('400', 'normal', 'https://h/again.woff2')}/* latin */\n${face('700', 'italic', '"https://h/l700i.woff2"')}`;
    expect(parseFontFaces(css)).toEqual({ ok: true, faces: [
      { url: 'https://h/l400.woff2', weight: 400, style: 'normal' },
      { url: 'https://h/l700i.woff2', weight: 700, style: 'italic' },
    ] });
  });

  it.each([
    ['takes every block without subset comments', face('300', 'normal', 'a.woff2') + face('400', 'italic', 'b.woff2'), [[300, 'normal'], [400, 'italic']]],
    ['reads a block without weight or style as 400 normal', '@font-face { src: url(a.woff2); }', [[400, 'normal']]],
    ['skips a weight that is not a hundred from 100 to 900', face('../x', 'normal', 'a.woff2') + face('450', 'normal', 'b.woff2') + face('1000', 'normal', 'c.woff2') + face('500', 'normal', 'd.woff2'), [[500, 'normal']]],
    ['skips a style other than normal or italic', face('400', 'oblique/../x', 'a.woff2') + face('400', 'ITALIC', 'b.woff2'), [[400, 'italic']]],
  ])('%s', (_, css, pairs) => {
    const parsed = parseFontFaces(css);
    expect(parsed.ok && parsed.faces.map((f) => [f.weight, f.style])).toEqual(pairs);
  });

  it.each([['an empty answer', ''], ['no font-face', 'body { color: red }'], ['only unusable blocks', face('../x', 'normal', 'a.woff2')]])('finds no font data in %s', (_, css) => {
    expect(parseFontFaces(css)).toEqual({ ok: false, message: 'No font data found' });
  });

  it('names a subset by a comment only when it closes right before the block', () => {
    const css = `/* latin */ body {}\n${face('300', 'normal', 'a.woff2')}/* lat*in */\n${face('400', 'normal', 'b.woff2')}`
      + `/*latin*/${face('700', 'italic', 'c.woff2')}/* latin\n${face('500', 'normal', 'd.woff2')}`;
    expect(parseFontFaces(css)).toEqual({ ok: true, faces: [{ url: 'c.woff2', weight: 700, style: 'italic' }] });
    expect(parseFontFaces(css.replace('/*latin*/', ''))).toMatchObject({ faces: [{ weight: 300 }, { weight: 400 }, { weight: 700 }, { weight: 500 }] });
  });

  // Stylesheets a backtracking pattern takes minutes to hours over, within the 2 MiB a download
  // may be: read by scanning, each takes milliseconds.
  it.each([
    ['200,000 blanks in an unterminated comment', `/*${' '.repeat(200_000)}`],
    ['150,000 blocks that never close', '@font-face{'.repeat(150_000)],
    ['a source of 300,000 addresses that never close', `@font-face { src: ${'url( '.repeat(300_000)}}`],
  ])('reads a stylesheet that ends in %s in time', { timeout: 10_000 }, (_what, tail) => {
    expect(parseFontFaces(`${face('700', 'italic', 'https://h/a.woff2')}${tail}`)).toEqual({ ok: true, faces: [
      { url: 'https://h/a.woff2', weight: 700, style: 'italic' },
    ] });
  });

  it('writes the stylesheet block of a style', () => {
    expect(fontFaceBlock('Open Sans', { weight: 400, style: 'normal' })).toBe(
      "@font-face {\n  font-family: 'Open Sans';\n  font-style: normal;\n  font-weight: 400;\n  font-display: swap;\n  src: url('./OpenSans-400.woff2') format('woff2');\n}");
  });
});

describe('service addresses', () => {
  it('asks for every style of a family, and for at most 40 families at 400 for the previews', () => {
    expect(familyStylesheetHref('http://s/', 'Open Sans')).toBe('http://s/css2?family=Open+Sans:ital,wght@'
      + '0,100;0,200;0,300;0,400;0,500;0,600;0,700;0,800;0,900;1,100;1,200;1,300;1,400;1,500;1,600;1,700;1,800;1,900&display=swap');
    const names = Array.from({ length: 45 }, (_, i) => `F ${i}`);
    const href = previewStylesheetHref('http://s', names);
    expect(href.startsWith('http://s/css2?family=F+0:wght@400&family=F+1:wght@400&')).toBe(true);
    expect([href.split('family=').length - 1, href.endsWith('&display=swap'), previewStylesheetHref('http://s', [])]).toEqual([40, true, '']);
  });

  it.each([
    ['https://fonts.gstatic.com/s/a/v1/x.woff2', 'http://127.0.0.1:9/', 'http://127.0.0.1:9/s/a/v1/x.woff2'],
    ['/s/x.woff2', 'http://127.0.0.1:9', 'http://127.0.0.1:9/s/x.woff2'],
    ['http://other/x.woff2', 'https://fonts.gstatic.com', 'http://other/x.woff2'],
  ])('fetches %s from %s as %s', (url, host, address) => {
    expect(fontFileAddress(url, host)).toBe(address);
  });
});

describe('the catalogue', () => {
  it('holds unique families in name order and filters by name and category', () => {
    const all = catalogueFamilies();
    const names = all.map((entry) => entry.family);
    expect(new Set(names).size).toBe(names.length);
    expect([...names].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0))).toEqual(names);
    const serifSans = matchFamilies(all, 'Sans', 'serif');
    expect(serifSans.length).toBeGreaterThan(0);
    expect(serifSans.every((entry) => entry.category === 'serif' && entry.family.toLowerCase().includes('sans'))).toBe(true);
    expect(matchFamilies(all, 'open sans', '').map((entry) => entry.family)).toContain('Open Sans');
  });
});

describe('installed fonts', () => {
  const file = (path: string, fontFamily?: string) => {
    const segments = path.split('/');
    return { path, name: segments[segments.length - 1].replace(/\.[^.]*$/, ''), containingPath: segments.slice(0, -1), props: fontFamily ? { fontFamily } : {} };
  };

  it('groups by folder with the variant labels in weight order', () => {
    expect(variantLabels(['OpenSans-700.woff2', 'OpenSans-400.woff2', 'OpenSans-400italic.woff2'])).toBe('400, 400i, 700');
    expect(variantLabels(['Plain.ttf', 'Thin-100Italic.otf'])).toBe('100i, 400');
    expect(installedFontGroups([file('assets/fonts/Open Sans/OpenSans-700.woff2', 'Open Sans'), file('Loose.ttf'), file('assets/fonts/Open Sans/OpenSans-400.woff2')])).toEqual([
      { name: 'Open Sans', previewFamily: 'Open Sans', folder: ['assets', 'fonts', 'Open Sans'], variants: '400, 700' },
      { name: 'Loose', previewFamily: 'Loose', folder: [], variants: '400' },
    ]);
  });
});

describe('downloading a family', () => {
  type Answer = [number, string | Uint8Array, string?];
  /** A stand-in service: answers by address prefix, [status, body, the address it came from after a redirect]. */
  function service(answers: Record<string, Answer>, maxFileBytes?: number) {
    const asked: string[] = [];
    const fetcher = (async (input: string | URL | Request) => {
      const url = String(input);
      asked.push(url);
      const key = Object.keys(answers).find((prefix) => url.startsWith(prefix));
      const [status, body, from] = key ? answers[key] : [404, ''];
      const response = new Response(body as BodyInit, { status });
      Object.defineProperty(response, 'url', { value: from ?? url });
      return response;
    }) as typeof fetch;
    const stored: string[] = [];
    const target: FontDownloadTarget = {
      uploadFile: async (folder, stored_) => { stored.push([...folder, stored_.name].join('/')); },
      saveFile: async (path, text) => { stored.push(`${path.join('/')}:${text.split('\n')[0]}`); },
    };
    return { asked, stored, run: (family: string) => downloadFamily(family, { cssEndpoint: 'http://css', fileHost: 'http://files' }, target, { fetcher, maxFileBytes }) };
  }

  it('stores every file, then the stylesheet', async () => {
    const { stored, run } = service({
      'http://css/css2': [200, `/* latin */\n${face('400', 'normal', 'https://fonts.gstatic.com/a.woff2')}/* latin */\n${face('400', 'italic', 'https://fonts.gstatic.com/b.woff2')}`],
      'http://files/': [200, 'wOF2'],
    });
    expect(await run('Only Regular')).toEqual({ ok: true, files: ['OnlyRegular-400.woff2', 'OnlyRegular-400italic.woff2'] });
    expect(stored).toEqual(['assets/fonts/Only Regular/OnlyRegular-400.woff2', 'assets/fonts/Only Regular/OnlyRegular-400italic.woff2', 'assets/fonts/Only Regular/OnlyRegular.css:@font-face {']);
  });

  it.each([
    ['the service fails', { 'http://css/css2': [500, ''] }, 'Download failed: Google Fonts returned 500'],
    ['there is no font-face', { 'http://css/css2': [200, '/* nothing */'] }, 'Download failed: No font data found'],
    ['the second file is missing', { 'http://css/css2': [200, face('400', 'normal', '/one.woff2') + face('700', 'normal', '/two.woff2')], 'http://files/one': [200, 'wOF2'] }, 'Download failed: Font file fetch failed (404)'],
  ] as const)('stores nothing when %s', async (_, answers, message) => {
    const { stored, run } = service(answers as unknown as Record<string, Answer>);
    expect(await run('F')).toEqual({ ok: false, message });
    expect(stored).toEqual([]);
  });

  const sheetOf = (url: string): Record<string, Answer> => ({ 'http://css/css2': [200, face('400', 'normal', url)] });
  const bytes = (...values: number[]) => new Uint8Array([...values, 0, 0, 0, 0]);
  it.each([
    ['woff2', bytes(0x77, 0x4f, 0x46, 0x32)],
    ['woff', bytes(0x77, 0x4f, 0x46, 0x46)],
    ['TrueType', bytes(0x00, 0x01, 0x00, 0x00)],
    ['TrueType of old Macs', bytes(0x74, 0x72, 0x75, 0x65)],
    ['OpenType', bytes(0x4f, 0x54, 0x54, 0x4f)],
  ])('keeps a %s file', async (_, body) => {
    const { stored, run } = service({ ...sheetOf('/a.woff2'), 'http://files/a': [200, body] });
    expect(await run('F')).toMatchObject({ ok: true });
    expect(stored).toHaveLength(2);
  });

  it.each([
    ['a file that is no font', { ...sheetOf('/a.woff2'), 'http://files/a': [200, '<html>not found</html>'] }, 'Download failed: The file http://files/a.woff2 is not a font (woff2, woff, TrueType or OpenType)'],
    ['an empty file', { ...sheetOf('/a.woff2'), 'http://files/a': [200, ''] }, 'Download failed: The file http://files/a.woff2 is not a font (woff2, woff, TrueType or OpenType)'],
    ['a font file over the cap', { ...sheetOf('/a.woff2'), 'http://files/a': [200, bytes(0x77, 0x4f, 0x46, 0x32, ...new Array(2000).fill(7))] }, 'Download failed: The font file http://files/a.woff2 is larger than 1 KiB'],
    ['a file from another host', sheetOf('http://elsewhere/a.woff2'), 'Download failed: The font file http://elsewhere/a.woff2 is not on http://files'],
    ['a file that redirects to another host', { ...sheetOf('/a.woff2'), 'http://files/a': [200, 'wOF2', 'http://elsewhere/a.woff2'] }, 'Download failed: The font file http://files/a.woff2 is not on http://files'],
    ['a stylesheet that redirects to another origin', { 'http://css/css2': [200, face('400', 'normal', '/a.woff2'), 'http://evil/css2'], 'http://files/a': [200, 'wOF2'] }, 'Download failed: The stylesheet did not come from http://css'],
  ] as const)('stores nothing for %s', async (_, answers, message) => {
    const { stored, run, asked } = service(answers as unknown as Record<string, Answer>, 1024);
    expect(await run('F')).toEqual({ ok: false, message });
    expect(stored).toEqual([]);
    expect(asked.some((url) => url.startsWith('http://elsewhere'))).toBe(false);
  });
});

describe('a download from a server that misbehaves', () => {
  const MiB = 1024 * 1024;
  const woff2 = (length: number) => {
    const body = new Uint8Array(length);
    body.set([0x77, 0x4f, 0x46, 0x32]);
    return body;
  };
  /** A body that hands out `chunks` one read at a time, counting the reads, then ends (or, with `hang`, never does). */
  const body = (chunks: Uint8Array[], counter: { reads: number }, hang = false) => new ReadableStream<Uint8Array>({
    pull(controller) {
      counter.reads += 1;
      const chunk = chunks.shift();
      if (chunk) controller.enqueue(chunk);
      else if (!hang) controller.close();
      else return new Promise(() => undefined);
      return undefined;
    },
  }, { highWaterMark: 0 });
  const sheet = `/* latin */\n${face('400', 'normal', '/a.woff2')}`;

  type Route = (init: RequestInit | undefined, counter: { reads: number }) => Response;
  /** With `shipped`, the download runs with the limits it ships with, not the short ones of these tests. */
  function run(routes: Record<string, Route>, options: { signal?: AbortSignal; stallMs?: number; totalMs?: number; shipped?: true } = {}) {
    const asked: string[] = [];
    const counter = { reads: 0 };
    const fetcher = (async (input: string | URL | Request, init?: RequestInit) => {
      const url = String(input);
      asked.push(url);
      const route = Object.keys(routes).find((prefix) => url.startsWith(prefix));
      return route ? routes[route](init, counter) : new Response('', { status: 404 });
    }) as typeof fetch;
    const stored: string[] = [];
    const target: FontDownloadTarget = {
      uploadFile: async (folder, file) => { stored.push([...folder, file.name].join('/')); },
      saveFile: async (path) => { stored.push(path.join('/')); },
    };
    const limits = options.shipped ? undefined : { stallMs: options.stallMs ?? 5000, totalMs: options.totalMs ?? 10_000 };
    const result = downloadFamily('F', { cssEndpoint: 'http://css', fileHost: 'http://files' }, target, { fetcher, signal: options.signal, limits });
    return { result, asked, stored, counter };
  }
  const css: Route = () => new Response(sheet);
  const redirect = (location: string): Route => () => new Response(null, { status: 302, headers: { location } });

  it.each<[string, Record<string, Route>, string | null, (asked: string[], reads: number) => void]>([
    ['a font file of 32 MiB', { 'http://css/': css, 'http://files/a': () => new Response(woff2(32 * MiB)) }, null, () => undefined],
    ['a font file one byte over 32 MiB, its length not stated', { 'http://css/': css, 'http://files/a': (_init, counter) => new Response(body([woff2(16 * MiB), new Uint8Array(16 * MiB + 1), new Uint8Array(MiB)], counter)) },
      'The font file http://files/a.woff2 is larger than 32 MiB', (_asked, reads) => expect(reads).toBe(2)],
    ['a font file that states a length over 32 MiB', { 'http://css/': css, 'http://files/a': (_init, counter) => new Response(body([woff2(1024)], counter), { headers: { 'content-length': String(32 * MiB + 1) } }) },
      'The font file http://files/a.woff2 is larger than 32 MiB', (_asked, reads) => expect(reads).toBe(0)],
    ['a stylesheet over its cap', { 'http://css/': () => new Response(`${sheet}${' '.repeat(2 * MiB)}`) }, 'The stylesheet is larger than 2 MiB', () => undefined],
    ['a redirect within the file host', { 'http://css/': css, 'http://files/a': redirect('/b.woff2'), 'http://files/b': () => new Response(woff2(8)) }, null,
      (asked) => expect(asked.slice(1)).toEqual(['http://files/a.woff2', 'http://files/b.woff2'])],
    ['a font file redirected to another host', { 'http://css/': css, 'http://files/a': redirect('http://elsewhere/a.woff2') },
      'The font file http://files/a.woff2 is not on http://files', (asked) => expect(asked.filter((url) => url.startsWith('http://elsewhere'))).toEqual([])],
    ['a stylesheet redirected to another host', { 'http://css/': redirect('http://elsewhere/css2') },
      'The stylesheet did not come from http://css', (asked) => expect(asked.filter((url) => url.startsWith('http://elsewhere'))).toEqual([])],
    ['a redirect whose address the browser hides', { 'http://css/': () => Object.defineProperty(new Response(null, { status: 200 }), 'type', { value: 'opaqueredirect' }) },
      'The stylesheet did not come from http://css', () => undefined],
    ['redirects without end', { 'http://css/': redirect('/css2') }, 'The stylesheet did not come from http://css', (asked) => expect(asked).toHaveLength(6)],
  ])('%s', async (_what, routes, failure, check) => {
    const { result, asked, stored, counter } = run(routes);
    const answered = await result;
    expect(answered).toEqual(failure === null ? { ok: true, files: ['F-400.woff2'] } : { ok: false, message: `Download failed: ${failure}` });
    expect(stored).toHaveLength(failure === null ? 2 : 0);
    check(asked, counter.reads);
  });

  it.each<[string, Route, { stallMs?: number; totalMs?: number }, string]>([
    ['a font file that stops sending', (_init, counter) => new Response(body([woff2(8)], counter, true)), { stallMs: 50 }, 'stopped arriving (nothing came for 0 s)'],
    ['a font file that drips a byte at a time', () => {
      let timer: ReturnType<typeof setInterval> | undefined;
      return new Response(new ReadableStream<Uint8Array>({
        start(controller) {
          controller.enqueue(woff2(4));
          timer = setInterval(() => controller.enqueue(new Uint8Array(1)), 5);
        },
        cancel() { clearInterval(timer); },
      }));
    }, { stallMs: 1000, totalMs: 150 }, 'took longer than 0 s'],
  ])('gives up %s', async (_what, file, limits, message) => {
    const { result, stored } = run({ 'http://css/': css, 'http://files/a': file }, limits);
    expect(await result).toEqual({ ok: false, message: `Download failed: The font file http://files/a.woff2 ${message}` });
    expect(stored).toEqual([]);
  });

  /** A font file that sends its first bytes, then a byte every `everyMs` or, without it, nothing; `waiting` once its reader has taken the first bytes and asks for more. */
  function slowFile(everyMs?: number): { route: Route; waiting: Promise<void> } {
    let asked: () => void = () => undefined;
    const waiting = new Promise<void>((resolve) => { asked = resolve; });
    let pulls = 0;
    let drip: ReturnType<typeof setTimeout> | undefined;
    const route: Route = () => new Response(new ReadableStream<Uint8Array>({
      pull(controller) {
        pulls += 1;
        if (pulls === 1) {
          controller.enqueue(woff2(4));
          return undefined;
        }
        asked();
        if (everyMs === undefined) return new Promise(() => undefined);
        return new Promise<void>((resolve) => {
          drip = setTimeout(() => {
            controller.enqueue(new Uint8Array(1));
            resolve();
          }, everyMs);
        });
      },
      cancel() { clearTimeout(drip); },
    }, { highWaterMark: 0 }));
    return { route, waiting };
  }

  it.each<[string, number | undefined, number, string]>([
    ['that stops sending', undefined, 20_000, 'stopped arriving (nothing came for 20 s)'],
    ['that sends a byte every ten seconds', 10_000, 300_000, 'took longer than 300 s'],
  ])('gives up a font file %s at the limit the download ships with', async (_what, everyMs, limitMs, message) => {
    // Only the clock of the limits (and of the file's drip) is faked: the streams run as they do.
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    try {
      const file = slowFile(everyMs);
      const { result, stored } = run({ 'http://css/': css, 'http://files/a': file.route }, { shipped: true });
      let settled = false;
      void result.then(() => { settled = true; });
      await file.waiting;
      await vi.advanceTimersByTimeAsync(limitMs - 1);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(settled).toBe(true);
      expect(await result).toEqual({ ok: false, message: `Download failed: The font file http://files/a.woff2 ${message}` });
      expect(stored).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });

  it('ends at once when the author cancels, before anything is stored', async () => {
    const controller = new AbortController();
    const { result, stored, counter } = run({ 'http://css/': css, 'http://files/a': (_init, reads) => new Response(body([woff2(8)], reads, true)) }, { signal: controller.signal });
    await vi.waitFor(() => expect(counter.reads).toBeGreaterThan(0), UNIT_WAIT);
    controller.abort();
    expect(await result).toEqual({ ok: false, message: 'Download failed: Cancelled', cancelled: true });
    expect(stored).toEqual([]);
  });
});
