// The double-bracket links of Twine passages, resolved into a node's connections and
// broken links. The link text itself stays in the content unchanged.

/** The target of the inside of one "[[...]]" link. */
function linkTarget(inside: string): string {
  const arrow = inside.lastIndexOf('->');
  if (arrow >= 0) return inside.slice(arrow + 2).trim();
  const back = inside.indexOf('<-');
  if (back >= 0) return inside.slice(0, back).trim();
  const bar = inside.lastIndexOf('|');
  if (bar >= 0) return inside.slice(bar + 1).trim();
  return inside.trim();
}

/** The distinct link targets of a passage, in order of first appearance. */
export function twineLinkTargets(content: string): string[] {
  const targets: string[] = [];
  for (const match of content.matchAll(/\[\[([^\]]*)\]\]/g)) {
    const target = linkTarget(match[1]);
    if (!targets.includes(target)) targets.push(target);
  }
  return targets;
}

/** Targets naming a passage give its id in `connections`; the others stay, as written, broken. */
export function resolveTwineLinks(content: string, idByName: ReadonlyMap<string, string>): { connections: string[]; brokenLinks: string[] } {
  const connections: string[] = [];
  const brokenLinks: string[] = [];
  for (const target of twineLinkTargets(content)) {
    const id = idByName.get(target);
    if (id === undefined) brokenLinks.push(target);
    else if (!connections.includes(id)) connections.push(id);
  }
  return { connections, brokenLinks };
}
