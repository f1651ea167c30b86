// The double-bracket links of Twine passages. Each one is rewritten as a link tag of our
// own markup, so the editor's link derivation finds it again and the preview and the
// game follow it; the targets are resolved into the node's connections and broken links.

const TWINE_LINK = /\[\[([^\]]*)\]\]/g;

interface TwineLink {
  target: string;
  text: string;
}

/** The target and the shown text of the inside of one "[[...]]" link. */
function readLink(inside: string): TwineLink {
  const arrow = inside.lastIndexOf('->');
  if (arrow >= 0) return { target: inside.slice(arrow + 2).trim(), text: inside.slice(0, arrow).trim() };
  const back = inside.indexOf('<-');
  if (back >= 0) return { target: inside.slice(0, back).trim(), text: inside.slice(back + 2).trim() };
  const bar = inside.lastIndexOf('|');
  if (bar >= 0) return { target: inside.slice(bar + 1).trim(), text: inside.slice(0, bar).trim() };
  return { target: inside.trim(), text: inside.trim() };
}

/**
 * A target a link tag can carry so that the derivation reads it back unchanged: the tag
 * ends at ">", braces open logic, and a tag never spans lines.
 */
const fitsLinkTag = (target: string) => target !== '' && !/[<>{}\n\r]/.test(target);

export interface ConvertedTwineText {
  content: string;
  connections: string[];
  brokenLinks: string[];
}

/**
 * Rewrites every link of a passage as "<link id>text</link>": the id of the passage the
 * target names, or the target as written when no passage has that name (so the link
 * stays broken, and visible as such, until the author points it somewhere). A broken
 * target that no link tag can hold is left in its double brackets, still counted broken.
 */
export function convertTwineLinks(content: string, idByName: ReadonlyMap<string, string>): ConvertedTwineText {
  const connections: string[] = [];
  const brokenLinks: string[] = [];
  const converted = content.replace(TWINE_LINK, (whole, inside: string) => {
    const { target, text } = readLink(inside);
    const id = idByName.get(target);
    if (id === undefined) {
      if (!brokenLinks.includes(target)) brokenLinks.push(target);
    } else if (!connections.includes(id)) connections.push(id);
    const linkId = id ?? target;
    if (!fitsLinkTag(linkId)) return whole;
    // A link's text stays on one line, as the link tag needs it.
    return `<link ${linkId}>${text.replace(/\s*[\r\n]\s*/g, ' ') || target}</link>`;
  });
  return { content: converted, connections, brokenLinks };
}
