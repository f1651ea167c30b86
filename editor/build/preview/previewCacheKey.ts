// The address under which the browser preview caches a file of the build. Each path
// segment is percent-encoded as the game's own requests encode it (a scene named "a#b"
// is asked for as "a%23b.js"), so names with "#", "%", "?" or blanks are found.
// public/game-preview-sw.js brings every request to the same form with its own copy of
// this function: keep the two alike.

/** One path segment in the one encoded form: decoded first when it is already encoded. */
function encodedSegment(segment: string): string {
  let name = segment;
  try {
    name = decodeURIComponent(segment);
  } catch {
    // A "%" that starts no escape is part of the name.
  }
  return encodeURIComponent(name);
}

/** The encoded form of a "/"-separated path. */
export function previewCachePath(path: string): string {
  return path.split('/').map(encodedSegment).join('/');
}
