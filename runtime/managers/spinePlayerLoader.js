// Mounts Spine characters through the Spine web player, with the atlas's texture pages
// loaded from the URLs the build gave them.
//
// The build copies images under normalised names but keeps the atlas as the Spine editor
// wrote it, so the player would ask for the written page names beside the atlas. The
// player's map of raw data addresses redirects exactly those requests: its keys are the
// URLs the player will ask for (the atlas URL's directory plus the page name).
//
// Loaded as a module script once the page is parsed; "@esotericsoftware/spine-player"
// comes from the page's import map (the build's vendor copy).
import { SpinePlayer } from "@esotericsoftware/spine-player";
import { parseAtlasPageNames } from "./spineAtlas.js";

/** The atlas URL up to and including its last "/", or "" when it has none. */
export function atlasDirectory(atlasUrl) {
	const slash = atlasUrl.lastIndexOf("/");
	return slash >= 0 ? atlasUrl.slice(0, slash + 1) : "";
}

async function readAtlasText(atlasUrl) {
	const response = await fetch(atlasUrl);
	// An error page is not an atlas: reading its lines as page names would only mislead.
	if (!response.ok) throw new Error(`HTTP ${response.status}`);
	return response.text();
}

/**
 * The texture redirection map: from the URL the player will request for each page to the
 * URL resolveTextureUrl gives. Problems are warnings; the map keeps what was found so far.
 */
export async function textureRedirects(atlasUrl, resolveTextureUrl) {
	const redirects = {};
	try {
		const directory = atlasDirectory(atlasUrl);
		for (const name of parseAtlasPageNames(await readAtlasText(atlasUrl))) {
			const url = await resolveTextureUrl(name);
			if (url) redirects[directory + name] = url;
			else console.warn(`Spine: texture page "${name}" not found`);
		}
	} catch (error) {
		console.warn(`Spine: failed to read atlas "${atlasUrl}"`, error);
	}
	return redirects;
}

/** Creates a Spine player in container; resolves to the player (its dispose() releases it). */
export async function mountSpinePlayer(container, options = {}) {
	const { skeletonUrl, atlasUrl, resolveTextureUrl, ...playerOptions } = options;
	const redirects = atlasUrl && resolveTextureUrl ? await textureRedirects(atlasUrl, resolveTextureUrl) : {};
	const givenSuccess = playerOptions.success;
	return new SpinePlayer(container, {
		skeleton: skeletonUrl,
		atlas: atlasUrl,
		rawDataURIs: redirects,
		showControls: false,
		showLoading: false,
		alpha: true,
		...playerOptions,
		success(player) {
			// The player loops its start animation; an author who switched looping off wants it once.
			if (playerOptions.animation && playerOptions.loop === false) player.setAnimation(playerOptions.animation, false);
			if (typeof givenSuccess === "function") givenSuccess(player);
		},
	});
}

// Compiled scenes are classic scripts and cannot import; they find the loader here.
if (typeof window !== "undefined") {
	window.SpinePlayer = SpinePlayer;
	window.mountSpinePlayer = mountSpinePlayer;
}
