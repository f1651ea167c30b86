// Reads the texture page names of a Spine atlas, so the game and the editor can point
// each page at the URL it was given: the build copies images under normalised names and
// never rewrites the atlas, so the names written in it may not be where the files are.

const LINE_BREAK = /\r\n|\r|\n/;

/** The page image file names of an atlas text, trimmed, in file order. */
export function parseAtlasPageNames(atlasText) {
	const names = [];
	// A page's name is its first line: the first line of the file or the first after a blank one.
	let expectingPage = true;
	for (const raw of String(atlasText ?? "").split(LINE_BREAK)) {
		const line = raw.trim();
		if (line === "") expectingPage = true;
		else if (expectingPage) {
			names.push(line);
			expectingPage = false;
		}
	}
	return names;
}
