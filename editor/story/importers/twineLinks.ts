// The links of Twine passages. Each double-bracket link, and each macro of the story's
// format that names a passage with literal text, is rewritten in our own markup, so the
// editor's link derivation finds it again and the preview and the game follow it; the
// targets are resolved into the node's connections and broken links. Every other macro
// is kept inside a comment: its text is another engine's, and left bare, its "<" and ">"
// would read as tags (a "<<link ...>>" as a link tag to a passage no story has).
import { markupComment } from './markupComment';
import { readHarloweHook, readHarloweMacro, readSugarCubeMacro, readTwineLinkInside, twineLinkAt, type MacroLink, type MacroSyntax, type ReadMacro } from './storyMacros';

/**
 * A target a link tag can carry so that the derivation reads it back unchanged: the tag
 * ends at ">", braces open logic, and a tag never spans lines.
 */
const fitsLinkTag = (target: string) => target !== '' && !/[<>{}\n\r]/.test(target);

/** A target an auto link can carry: its action ends at the first ")" or "]". */
const fitsAutoLink = (target: string) => target !== '' && !/[)\]\n\r]/.test(target);

export interface ConvertedTwineText {
  content: string;
  connections: string[];
  brokenLinks: string[];
}

/** Collects a passage's targets once each, in order of first appearance. */
function linkWriter(idByName: ReadonlyMap<string, string>) {
  const connections: string[] = [];
  const brokenLinks: string[] = [];
  /**
   * The markup of one link: the id of the passage the target names, or the target as
   * written when no passage has that name (so the link stays broken, and visible as such,
   * until the author points it somewhere); null when no markup can hold that target.
   */
  const write = (link: MacroLink): string | null => {
    const id = idByName.get(link.target);
    if (id === undefined) {
      if (!brokenLinks.includes(link.target)) brokenLinks.push(link.target);
    } else if (!connections.includes(id)) connections.push(id);
    const linkId = id ?? link.target;
    if (link.kind === 'jump') return fitsAutoLink(linkId) ? `[AutoLink(${linkId})]` : null;
    if (!fitsLinkTag(linkId)) return null;
    // A link's text stays on one line, as the link tag needs it.
    return `<link ${linkId}>${link.text.replace(/\s*[\r\n]\s*/g, ' ') || link.target}</link>`;
  };
  return { connections, brokenLinks, write };
}

const READERS: Record<MacroSyntax, { opens: (text: string, at: number) => boolean; read: (text: string, at: number) => ReadMacro | null }> = {
  sugarcube: { opens: (text, at) => text.startsWith('<<', at), read: readSugarCubeMacro },
  harlowe: { opens: (text, at) => text[at] === '(', read: readHarloweMacro },
};

/**
 * Rewrites every link of a passage: "[[...]]" as "<link id>text</link>", and, for the
 * given macro syntaxes, a macro that links to a passage as a link tag (or "[AutoLink(id)]"
 * for one that goes there at once), every other macro as a comment. A jump inside the body
 * of a link (SugarCube's "<<link>>…<</link>>", Harlowe's "(link:)[…]") happens only when
 * that link is clicked, so it is written as a link with that link's text. A Harlowe hook
 * keeps its text and loses its brackets, which the markup would read as an action. A
 * broken target that no markup can hold is left as written (a macro then in its comment),
 * still counted broken.
 */
export function convertTwineLinks(content: string, idByName: ReadonlyMap<string, string>, syntaxes: readonly MacroSyntax[] = []): ConvertedTwineText {
  const { connections, brokenLinks, write } = linkWriter(idByName);
  const readers = syntaxes.map((syntax) => READERS[syntax]);
  const hooks = syntaxes.includes('harlowe');

  /** `clickText`: the shown text of the link whose body `text` is, or null outside any link. */
  const convert = (text: string, clickText: string | null): string => {
    let out = '';
    let at = 0;
    while (at < text.length) {
      const link = twineLinkAt(text, at);
      if (link) {
        out += write({ ...readTwineLinkInside(link.inside), kind: 'click' }) ?? text.slice(at, link.end);
        at = link.end;
        continue;
      }
      const macro = readers.find((reader) => reader.opens(text, at))?.read(text, at) ?? null;
      if (macro) {
        const links = clickText === null ? macro.links : macro.links.map((found): MacroLink => (
          found.kind === 'jump' ? { text: clickText || found.target, target: found.target, kind: 'click' } : found));
        const written = links.map(write);
        out += links.length > 0 && written.every((markup) => markup !== null)
          ? written.join(' ')
          : markupComment(text.slice(at, macro.end));
        at = macro.end;
        const { body } = macro;
        if (body) {
          out += body.lead + convert(text.slice(body.start, body.end), body.clickText ?? clickText);
          if (body.closer !== '') out += markupComment(body.closer);
          at = body.resume;
        }
        continue;
      }
      const hook = hooks ? readHarloweHook(text, at) : null;
      if (hook) {
        out += convert(text.slice(hook.start, hook.end), clickText);
        at = hook.resume;
        continue;
      }
      out += text[at];
      at += 1;
    }
    return out;
  };

  return { content: convert(content, null), connections, brokenLinks };
}
