// Run in the page once it has loaded (an async function body): when the hub's first
// element was first painted, in ms since the epoch on the page's own clock, so the time
// the answer takes to come back is not in the figure.
const hub = '.hub-brand';
const paint = () => performance.getEntriesByName('first-contentful-paint')[0];
for (let waited = 0; waited < 30000 && !(document.querySelector(hub) && paint()); waited += 10)
	await new Promise((resolve) => setTimeout(resolve, 10));
const painted = paint();
const frame = await new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
return JSON.stringify({
	hub: Boolean(document.querySelector(hub)),
	origin: performance.timeOrigin,
	paint: painted ? performance.timeOrigin + painted.startTime : null,
	frame: performance.timeOrigin + frame,
	nav: performance.getEntriesByType('navigation').map((e) => ({ domInteractive: e.domInteractive, domContentLoaded: e.domContentLoadedEventEnd, load: e.loadEventEnd })),
	resources: performance.getEntriesByType('resource').map((e) => [e.name, Math.round(e.startTime), Math.round(e.responseEnd)]),
});
