// How a node's links are read from its markup and written into it. Three forms link
// nodes: link tags, link options and auto links; links inside comments do not count.
import type { StoryLinkKind } from './chapterTypes';
import { nodeIdToTitle, renameTitle } from './keyText';

const COMMENT = /\/\*[\s\S]*?\*\//g;
const LINK_TAG = /<link\s+([^>{}]+)>.*?<\/link>/g;
const LINK_OPTION = /\[LinkOption\(([^,]+),\s*[^)]+\)\]/g;
const AUTO_LINK = /\[AutoLink\(([^)]+)\)\]/g;

function escapeRegExp(text: string): string {
  return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
}

function targetsOf(text: string, form: RegExp): string[] {
  return [...text.matchAll(form)].map((match) => match[1].trim());
}

/** Every link target of the markup: link tags, then link options, then auto links; duplicates kept. */
export function findLinkTargets(content: string): string[] {
  const text = content.replace(COMMENT, '');
  return [...targetsOf(text, LINK_TAG), ...targetsOf(text, LINK_OPTION), ...targetsOf(text, AUTO_LINK)];
}

export interface DerivedLinks {
  targets: string[];
  connections: string[];
  brokenLinks: string[];
}

/** Splits link targets into those naming an existing node and the broken ones, in their order. */
export function splitLinkTargets(targets: readonly string[], nodeIds: ReadonlySet<string>): Omit<DerivedLinks, 'targets'> {
  return {
    connections: targets.filter((target) => nodeIds.has(target)),
    brokenLinks: targets.filter((target) => !nodeIds.has(target)),
  };
}

/** Splits the markup's link targets into those naming an existing node and the broken ones. */
export function deriveLinks(content: string, nodeIds: ReadonlySet<string>): DerivedLinks {
  const targets = findLinkTargets(content);
  return { targets, ...splitLinkTargets(targets, nodeIds) };
}

/** True when the markup already holds a link tag to `id` (written as it is, on one line). */
export function hasLinkTagTo(content: string, id: string): boolean {
  return new RegExp(`<link\\s+${escapeRegExp(id)}>.*?</link>`).test(content);
}

/** The markup of a link to `id` in the given form, titled after the id. */
export function linkMarkup(kind: StoryLinkKind, id: string): string {
  const title = nodeIdToTitle(id);
  switch (kind) {
    case 'option': return `[LinkOption(${id}, ${title})]`;
    case 'autolink': return `[AutoLink(${id})]`;
    default: return `<link ${id}>${title}</link>`;
  }
}

/**
 * Points the links of `content` that name `oldId` at `newId`. A link tag whose text is the
 * old id's title takes the new id's title; other texts are the author's and stay. Only the
 * forms as the editor writes them are rewritten; other spacing is left alone.
 */
export function rewriteLinks(content: string, oldId: string, newId: string): string {
  const old = escapeRegExp(oldId);
  const oldTitle = renameTitle(oldId);
  const newTitle = renameTitle(newId);
  // Replacement callbacks keep "$" in ids and texts from being read as patterns.
  return content
    .replace(new RegExp(`<link ${old}>(.*?)</link>`, 'g'), (_m, text: string) =>
      `<link ${newId}>${text === oldTitle ? newTitle : text}</link>`)
    .replace(new RegExp(`<link ${old}>`, 'g'), () => `<link ${newId}>`)
    .replace(new RegExp(`\\[LinkOption\\(${old},\\s*([^)]+)\\)\\]`, 'g'), (_m, text: string) =>
      `[LinkOption(${newId},${text})]`)
    .replace(new RegExp(`\\[AutoLink\\(${old}\\)\\]`, 'g'), () => `[AutoLink(${newId})]`);
}
