// The statements through which a compiled animator element receives its marker table
// (`__kvanimEvents`), which the game runtime plays in step with the CSS animation.

import type { AnimatorClipSet, IterationCount } from './clipTypes';

/** A parsed HandlerCall: an empty name means the handler generates no code. */
export interface ParsedHandlerCall {
  name: string;
  args: string;
}

export type HandlerCallParser = (handler: string) => ParsedHandlerCall;

function quoted(text: string): string {
  return '"' + text.replace(/\\/g, '\\\\').replace(/"/g, '\\"').replace(/\r/g, '\\r').replace(/\n/g, '\\n')
    .replace(/\u2028/g, '\\u2028').replace(/\u2029/g, '\\u2029') + '"';
}

// Numbers are written through Number() so that a damaged file cannot smuggle code in.
function iterationLiteral(count: IterationCount): string {
  return count === 'infinite' ? '"infinite"' : String(Number(count));
}

/**
 * The trigger-table statements for an animator element held in variable `elementVar`, one
 * per line and without indentation; empty when no clip has events. The marker calls are
 * written for a method of the scene object (`this` is the scene).
 */
export function triggerTableStatements(
  elementVar: string, clipSet: AnimatorClipSet, parseHandler: HandlerCallParser,
): string[] {
  const clipsWithEvents = clipSet.clips.filter((clip) => Array.isArray(clip.events) && clip.events.length > 0);
  if (clipsWithEvents.length === 0) return [];
  const lines = [`${elementVar}.__kvanimEvents = {};`];
  for (const clip of clipsWithEvents) {
    const markers = clip.events.flatMap((event) => {
      const call = parseHandler(event.handler ?? '');
      if (!call.name) return [];
      return [`{ time: ${Number(event.time)}, fire: () => { this.${call.name}?.(${call.args}); } }`];
    });
    if (markers.length === 0) continue;
    lines.push(
      `${elementVar}.__kvanimEvents[${quoted(clip.id)}] = { durationMs: ${Number(clip.durationMs)}, `
      + `iterationCount: ${iterationLiteral(clip.iterationCount)}, markers: [${markers.join(', ')}] };`,
    );
  }
  return lines;
}
