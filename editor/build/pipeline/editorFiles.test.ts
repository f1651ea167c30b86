import { afterEach, describe, expect, it, vi } from 'vitest';
import { fetchOwnFile } from './editorFiles';

describe("fetching the editor's own files", () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    ['a binary', 200, 'application/octet-stream', 'MZ player', 'MZ player'],
    ['a file without a type', 200, '', 'bytes', 'bytes'],
    ['the editor page standing in for a missing path', 200, 'text/html; charset=utf-8', '<!doctype html>', null],
    ['a missing path', 404, 'text/plain', '', null],
  ])('answers %s', async (_name, status, type, body, expected) => {
    vi.stubGlobal('fetch', async () => new Response(body, { status, headers: type ? { 'content-type': type } : {} }));
    const blob = await fetchOwnFile('/runtime-shells/windows/KorvelPlayer.exe');
    expect(blob === null ? null : await blob.text()).toBe(expected);
  });
});
