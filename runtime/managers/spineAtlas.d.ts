/** The page image file names of a Spine atlas text, trimmed, in file order. */
export declare function parseAtlasPageNames(atlasText: string): string[];
