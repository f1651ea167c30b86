import type { SpinePlayer, SpinePlayerConfig } from '@esotericsoftware/spine-player';

/** What mountSpinePlayer takes: the three loader fields, then any Spine player configuration. */
export interface SpineMountOptions extends Partial<SpinePlayerConfig> {
  skeletonUrl?: string;
  atlasUrl?: string;
  /** From a page file name to the URL to load it from, or nothing when the page is unknown. */
  resolveTextureUrl?: (name: string) => string | null | undefined | Promise<string | null | undefined>;
  /** false with an animation plays that animation once. */
  loop?: boolean;
  [field: string]: unknown;
}

/** The atlas URL up to and including its last "/", or "" when it has none. */
export declare function atlasDirectory(atlasUrl: string): string;

/** From the URL the player will request for each atlas page to the URL to load instead. */
export declare function textureRedirects(
  atlasUrl: string,
  resolveTextureUrl: NonNullable<SpineMountOptions['resolveTextureUrl']>,
): Promise<Record<string, string>>;

/** Creates a Spine player in container, with the atlas pages redirected. */
export declare function mountSpinePlayer(container: HTMLElement, options?: SpineMountOptions): Promise<SpinePlayer>;
