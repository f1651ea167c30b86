// The benchmark pages' real input: what a page asks for (see `BenchInput` in pageTiming.ts) is
// given by the browser's own mouse and keyboard, as an author gives it, so the page's handlers
// get trusted events with the browser's time stamps and default actions.

/** Lets the page's `window.benchInput(input)` move, press and release the mouse and press and type keys. */
export async function exposeBenchInput(page) {
  await page.exposeFunction('benchInput', async (input) => {
    if (input.click) await page.mouse.click(input.click.x, input.click.y, { button: input.click.button ?? 'left' });
    else if (input.dblclick) await page.mouse.dblclick(input.dblclick.x, input.dblclick.y);
    else if (input.move) await page.mouse.move(input.move.x, input.move.y);
    else if (input.down) await page.mouse.down({ button: input.down });
    else if (input.up) await page.mouse.up({ button: input.up });
    else if (input.type !== undefined) await page.keyboard.type(input.type);
    else await page.keyboard.press(input.press);
  });
}
