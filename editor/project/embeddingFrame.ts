// Whether the editor runs inside the itch store's embedding frame, where device
// folders are not offered.

/** Host names of the store's pages; a page framed by one of them counts as embedded. */
export const ITCH_HOST_NAMES: readonly string[] = ['itch.io', 'itch.zone'];

function matchesHost(hostname: string, hostNames: readonly string[]): boolean {
  return hostNames.some((name) => hostname === name || hostname.endsWith(`.${name}`));
}

export function isInsideItchFrame(hostNames: readonly string[] = ITCH_HOST_NAMES): boolean {
  if (typeof window === 'undefined' || window.top === window.self) return false;
  const ancestors = window.location.ancestorOrigins;
  const origins = ancestors && ancestors.length > 0 ? Array.from(ancestors) : [document.referrer];
  return origins.some((origin) => {
    try {
      return matchesHost(new URL(origin).hostname, hostNames);
    } catch {
      return false;
    }
  });
}
