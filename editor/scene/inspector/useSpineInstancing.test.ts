import { beforeEach, describe, expect, it, vi } from 'vitest';
import { spinePreviewCache, useSpineInstancing, type SpineFileAccess } from './useSpineInstancing';

const ATLAS = 'hero.png\nsize: 64,64\nhead\n  bounds: 0,0,8,8\n\nhero2.png\nsize: 64,64\n\nmissing.png\nsize: 8,8\n';

function project(files: Record<string, string>) {
  const urls: string[] = [];
  const access: SpineFileAccess = {
    fileUrl: vi.fn(async (path: string[]) => {
      const key = path.join('/');
      urls.push(key);
      return key in files ? `blob:origin/${key.replace(/\//g, '_')}` : null;
    }),
    fetchText: vi.fn(async () => files['assets/spine/hero.atlas']),
  };
  return { access, urls };
}

describe('the Spine preview loader', () => {
  beforeEach(() => {
    spinePreviewCache.clear();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });

  it('maps each texture page beside the atlas once for a shared skeleton and atlas', async () => {
    const { access } = project({
      'assets/spine/hero.json': '{}', 'assets/spine/hero.atlas': ATLAS, 'assets/spine/hero.png': '', 'assets/spine/hero2.png': '',
    });
    const { loadSpinePreview } = useSpineInstancing(() => access);
    await Promise.all([loadSpinePreview('assets/spine/hero.json', 'assets/spine/hero.atlas'), loadSpinePreview('assets/spine/hero.json', 'assets/spine/hero.atlas')]);
    expect(access.fetchText).toHaveBeenCalledTimes(1);
    expect(spinePreviewCache.get('assets/spine/hero.json|assets/spine/hero.atlas')).toEqual({
      skeletonUrl: 'blob:origin/assets_spine_hero.json',
      atlasUrl: 'blob:origin/assets_spine_hero.atlas',
      rawDataURIs: {
        'blob:origin/hero.png': 'blob:origin/assets_spine_hero.png',
        'blob:origin/hero2.png': 'blob:origin/assets_spine_hero2.png',
      },
    });
    expect(console.warn).toHaveBeenCalledWith('Spine: texture page "missing.png" not found');
  });

  it('caches a failure as null, for a missing file or a failing read', async () => {
    const { access } = project({ 'assets/spine/hero.json': '{}' });
    const { loadSpinePreview } = useSpineInstancing(() => access);
    await loadSpinePreview('assets/spine/hero.json', 'assets/spine/hero.atlas');
    expect(spinePreviewCache.get('assets/spine/hero.json|assets/spine/hero.atlas')).toBeNull();
    const failing = project({ 'a.json': '', 'a.atlas': '' });
    failing.access.fetchText = async () => { throw new Error('gone'); };
    await useSpineInstancing(() => failing.access).loadSpinePreview('a.json', 'a.atlas');
    expect(spinePreviewCache.get('a.json|a.atlas')).toBeNull();
    expect(console.warn).toHaveBeenCalledWith('Spine: failed to load "a.json"/"a.atlas"', expect.any(Error));
  });
});
