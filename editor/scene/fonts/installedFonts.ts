// The project's font files as the fonts window shows them: one group per folder, with the
// weights and styles its files hold.
import type { FileMeta } from '../../project/fileMeta';
import { stylesheetFileName } from './fontFaceRules';

export interface InstalledFontGroup {
  name: string;
  previewFamily: string;
  folder: string[];
  variants: string;
}

export type FontFile = Pick<FileMeta, 'name' | 'path' | 'containingPath' | 'props'>;

const ENDING = /-(\d+)(italic)?$/i;

function baseName(name: string): string {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

/** "700", "400i" from a file name's ending; "400" when it has none. */
export function variantLabel(fileName: string): string {
  const match = ENDING.exec(baseName(fileName));
  if (!match) return '400';
  return `${match[1]}${match[2] ? 'i' : ''}`;
}

export function variantLabels(fileNames: readonly string[]): string {
  const labels = [...new Set(fileNames.map(variantLabel))];
  labels.sort((a, b) => parseInt(a, 10) - parseInt(b, 10) || a.length - b.length);
  return labels.join(', ');
}

function familyOf(file: FontFile): string {
  const family = file.props?.fontFamily;
  return typeof family === 'string' && family !== '' ? family : file.name;
}

export function installedFontGroups(fonts: readonly FontFile[]): InstalledFontGroup[] {
  const groups = new Map<string, FontFile[]>();
  for (const file of fonts) {
    const folder = file.containingPath;
    const key = folder.length > 0 ? folder.join('/') : `/${file.name}`;
    groups.set(key, [...(groups.get(key) ?? []), file]);
  }
  return [...groups.values()].map((files) => {
    const first = files[0];
    const folder = first.containingPath;
    return {
      name: folder.length > 0 ? folder[folder.length - 1] : first.name,
      previewFamily: familyOf(first),
      folder: [...folder],
      variants: variantLabels(files.map((file) => file.path.split('/').pop() ?? file.name)),
    };
  });
}

/** Where a group's stylesheet is when the group was downloaded as the family of its name. */
export function groupStylesheetPath(group: InstalledFontGroup): string[] {
  return [...group.folder, stylesheetFileName(group.name)];
}

/**
 * Installed means a folder named exactly as the family whose stylesheet is there too:
 * font files without it are a download that did not finish.
 */
export function isFamilyInstalled(family: string, groupsWithStylesheet: ReadonlySet<string>): boolean {
  return groupsWithStylesheet.has(family);
}
