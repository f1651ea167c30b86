// The real mouse and keyboard that sceneBench.ts asks for (`sceneBenchInput`), through the
// browser's own input, as an author gives it; the clipboard is open to the page for its paste.

export async function exposeInput(page) {
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(page.url()).origin });
  await page.exposeFunction('sceneBenchInput', async (input) => {
    if (input.click) await page.mouse.click(input.click.x, input.click.y);
    else if (input.move) await page.mouse.move(input.move.x, input.move.y);
    else if (input.down) await page.mouse.down({ button: input.down });
    else if (input.up) await page.mouse.up({ button: input.up });
    else await page.keyboard.press(input.press);
  });
}
