// The families of the public web-font service, carried inside the editor, and the search
// over them. The text is parsed once, on first use; the window reads family and category only.
import catalogueText from './webFontCatalogue.json?raw';

export interface WebFontRecord {
  family: string;
  variants?: string[];
  subsets?: string[];
  version?: string;
  lastModified?: string;
  files?: Record<string, string>;
  category: string;
  kind?: string;
  menu?: string;
  colorCapabilities?: string[];
}

export interface WebFontCatalogue {
  items: WebFontRecord[];
}

export interface CatalogueFamily {
  family: string;
  category: string;
}

export const FONT_CATEGORIES = ['sans-serif', 'serif', 'display', 'handwriting', 'monospace'] as const;

let families: CatalogueFamily[] | null = null;

export function catalogueFamilies(): CatalogueFamily[] {
  if (!families) {
    const catalogue = JSON.parse(catalogueText) as WebFontCatalogue;
    families = catalogue.items.map(({ family, category }) => ({ family, category }));
  }
  return families;
}

/** The families whose name holds the search text and whose category is the filter (empty: any), in catalogue order. */
export function matchFamilies(list: readonly CatalogueFamily[], search: string, category: string): CatalogueFamily[] {
  const needle = search.toLowerCase();
  return list.filter((entry) => (needle === '' || entry.family.toLowerCase().includes(needle)) && (category === '' || entry.category === category));
}
