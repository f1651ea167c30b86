/** The object the desktop shell injects at document start. */
export interface HostInternals {
  invoke(cmd: string, args?: object): Promise<unknown>;
  /** Whether the host's windows were dark as the page opened: the theme it remembered. */
  readonly dark?: boolean;
}

declare global {
  interface Window {
    __KORVEL_INTERNALS__?: HostInternals;
  }
}

function hostObject(): HostInternals | undefined {
  return typeof window === 'undefined' ? undefined : window.__KORVEL_INTERNALS__;
}

/** True when the page runs inside the desktop host (its injected object is present). */
export function isDesktopApp(): boolean {
  return hostObject() !== undefined;
}

/** The host object itself, for the typed wrappers beside this module. */
export function hostInternals(): HostInternals | undefined {
  return hostObject();
}

/** Calls a host command; rejects with the host's message, or "not desktop" in a browser. */
export function invoke<T>(cmd: string, args?: object): Promise<T> {
  const host = hostObject();
  if (!host) return Promise.reject(new Error('not desktop'));
  return host.invoke(cmd, args ?? {}) as Promise<T>;
}
