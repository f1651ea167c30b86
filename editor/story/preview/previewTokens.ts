// A node's tokens for the story preview: the runtime's own lexer and logic expansion, over
// the preview's variables only, with link options and auto links lifted out of the actions.
import {
  parseAction, processLogic, tokenise, type RevealerToken,
} from '../../../runtime/revealerMarkup.js';

export type PreviewToken =
  | RevealerToken
  | { type: 'autoLink'; value: string }
  | { type: 'linkOption'; value: { targetId: string; text: string } };

/**
 * Expands the logic of a node's text over `variables`, which it changes in place: a set
 * changes only a name the preview already has, a for loop adds its loop variable. Nothing
 * else is reachable from an expression: no page global, no store, no bridge.
 */
export function previewTokens(content: string, variables: Record<string, unknown>): PreviewToken[] {
  const expanded = processLogic(tokenise(content), variables, {
    lookup: () => undefined,
    assign: (name, value) => {
      if (Object.prototype.hasOwnProperty.call(variables, name)) {
        Object.defineProperty(variables, name, { value, writable: true, enumerable: true, configurable: true });
      }
    },
    log: (value) => console.log('[Revealer log]', value),
    warn: (...args) => console.warn(...args),
  });
  return expanded.map(liftLinks);
}

function liftLinks(token: RevealerToken): PreviewToken {
  if (token.type !== 'action') return token;
  const raw = token.value;
  if (raw.startsWith('[AutoLink(') && raw.endsWith(')]')) return { type: 'autoLink', value: raw.slice(10, -2).trim() };
  if (raw.startsWith('[LinkOption(') && raw.endsWith(')]')) {
    const inner = raw.slice(12, -2);
    const comma = inner.indexOf(',');
    if (comma !== -1) return { type: 'linkOption', value: { targetId: inner.slice(0, comma).trim(), text: inner.slice(comma + 1).trim() } };
  }
  return token;
}

export interface PreviewCommand {
  name: string;
  /** The text between the parentheses, as written. */
  argument: string;
  args: string[];
  kwargs: Record<string, string>;
}

export function previewCommand(raw: string): PreviewCommand {
  const inner = raw.slice(1, raw.endsWith(']') ? -1 : undefined);
  const open = inner.indexOf('(');
  const argument = open === -1 ? '' : inner.slice(open + 1, inner.lastIndexOf(')') > open ? inner.lastIndexOf(')') : undefined);
  const { name, args, kwargs } = parseAction(raw);
  return { name, argument, args, kwargs };
}
