// The browser's own colour parser, reached through a canvas context: assigning a colour the
// context understands replaces its fillStyle with a serialised #rrggbb or rgba() text, and
// anything else leaves it unchanged. Two probes with different starting colours tell an
// ignored text from one that names the probe colour itself.

let context: CanvasRenderingContext2D | null | undefined;

function probeContext(): CanvasRenderingContext2D | null {
  if (context === undefined) {
    context = typeof document === 'undefined' ? null : document.createElement('canvas').getContext('2d');
  }
  return context;
}

function assign(ctx: CanvasRenderingContext2D, start: string, text: string): string {
  ctx.fillStyle = start;
  ctx.fillStyle = text;
  return String(ctx.fillStyle);
}

/** The browser's serialisation of a CSS colour text, or null when it is not a colour. */
export function normaliseCssColor(text: string): string | null {
  const ctx = probeContext();
  if (!ctx) return null;
  const first = assign(ctx, '#000000', text);
  const second = assign(ctx, '#ffffff', text);
  return first === second ? first : null;
}
